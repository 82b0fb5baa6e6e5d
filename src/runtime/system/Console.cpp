/*
 * Sends each log line to the newest living capture, or to standard output when there is none.
 */
#include "runtime/system/Console.h"

#include <iostream>
#include <utility>
#include <vector>

namespace rt {
namespace {

std::vector<const ConsoleCapture*>& captures() {
  static std::vector<const ConsoleCapture*> all;
  return all;
}

}  // namespace

void printLine(std::string_view line) {
  if (captures().empty()) {
    std::cout << line << '\n' << std::flush;
  } else {
    captures().back()->sink_(line);
  }
}

ConsoleCapture::ConsoleCapture(Sink sink) : sink_(std::move(sink)) { captures().push_back(this); }

// Erases by address instead of popping the last, so captures may die in any order.
ConsoleCapture::~ConsoleCapture() { std::erase(captures(), this); }

}  // namespace rt
