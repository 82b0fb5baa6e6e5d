#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The console log. A line reads "[className] text", with "<WARNING> " or "<ERROR> " before the
// text.
class Log {
 public:
  static constexpr std::string_view LEVEL_DEBUG = "loglevel:debug";
  static constexpr std::string_view LEVEL_INFO = "loglevel:info";
  static constexpr std::string_view LEVEL_WARNING = "loglevel:warning";
  static constexpr std::string_view LEVEL_ERROR = "loglevel:error";
  // Written in place of a key, a token or an identifier.
  static constexpr std::string_view MASK = "********";

  // One entry, for an IFLogger that keeps what it is given.
  struct Record {
    std::string level;
    std::int64_t time = 0;  // Milliseconds since 1970.
    std::string message;
    std::optional<std::string> name;
  };

  Log() = delete;

  static void logInfo(std::string_view className, std::string_view text);
  static void logWarning(std::string_view className, std::string_view text);
  static void logError(std::string_view className, std::string_view text);

  // The text with MASK wherever it quotes the secret.
  static std::string masked(std::string_view text, std::string_view secret);
};
