#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/system/Clock.h"

// A moment as the save record keeps it: "Mon Jun 16 12:00:00 GMT+0900 2025".
class DateText {
 public:
  DateText() = delete;

  // In the player's time zone.
  static std::string of(rt::Date date);
  // Seconds since 1970; nothing for any other form of text.
  static std::optional<std::int64_t> parse(const std::string& text);
};
