/*
 * Prints log texts to the console under a class name, with a mark for warnings and errors. Masking
 * is a separate call that the caller makes first.
 */
#include "util/Log.h"

#include <fmt/core.h>

#include "runtime/system/Console.h"
#include "util/Str.h"

void Log::logInfo(std::string_view className, std::string_view text) {
  rt::printLine(fmt::format("[{}] {}", className, text));
}

void Log::logWarning(std::string_view className, std::string_view text) {
  rt::printLine(fmt::format("[{}] <WARNING> {}", className, text));
}

void Log::logError(std::string_view className, std::string_view text) {
  rt::printLine(fmt::format("[{}] <ERROR> {}", className, text));
}

std::string Log::masked(std::string_view text, std::string_view secret) {
  // An empty secret leaves the text unchanged, as there is nothing to search for.
  return secret.empty() ? std::string(text) : Str::replaceAll(text, secret, MASK);
}
