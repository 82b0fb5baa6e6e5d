#pragma once

#include <functional>
#include <string_view>

namespace rt {

// Writes one line of the log: to standard output, or to the newest ConsoleCapture.
void printLine(std::string_view line);

// Takes the log's lines for as long as it lives. Neither needs a runtime.
class ConsoleCapture {
 public:
  using Sink = std::function<void(std::string_view line)>;

  explicit ConsoleCapture(Sink sink);
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

 private:
  friend void printLine(std::string_view line);

  Sink sink_;
};

}  // namespace rt
