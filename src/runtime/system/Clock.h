#pragma once

#include <chrono>
#include <cstdint>

// The host's clocks and dice. The headless host replaces all three, so game code uses no others.
namespace rt {

using Date = std::chrono::system_clock::time_point;

// Milliseconds since the host started. It runs on through a suspension.
std::int64_t milliseconds();

Date now();
// Whole seconds and milliseconds since 1970.
std::int64_t epochSeconds(Date date = now());
std::int64_t epochMilliseconds(Date date = now());

// A date as the player's calendar and wall clock show it.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 0;  // 0 is Sunday.

  static LocalTime of(Date date);
  // Fields out of range carry over, and the weekday is ignored.
  Date date() const;
};

// Uniform in [0, 1).
double random();

}  // namespace rt
