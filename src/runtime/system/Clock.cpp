/*
 * Takes time and chance from the current runtime's host, and converts between dates and local
 * calendar fields.
 */
#include "runtime/system/Clock.h"

#include <ctime>

#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"

namespace rt {

std::int64_t milliseconds() {
  return std::chrono::floor<std::chrono::milliseconds>(Runtime::current().host().uptime()).count();
}

Date now() { return Runtime::current().host().date(); }

// Rounding down, not towards zero, keeps LocalTime's millisecond within 0..999 before 1970 too:
// half a second before it is second -1 and millisecond 500.
std::int64_t epochSeconds(Date date) {
  return std::chrono::floor<std::chrono::seconds>(date.time_since_epoch()).count();
}

std::int64_t epochMilliseconds(Date date) {
  return std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
}

LocalTime LocalTime::of(Date date) {
  const std::time_t seconds = epochSeconds(date);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return {.year = fields.tm_year + 1900,
          .month = fields.tm_mon + 1,
          .day = fields.tm_mday,
          .hour = fields.tm_hour,
          .minute = fields.tm_min,
          .second = fields.tm_sec,
          .millisecond = static_cast<int>(epochMilliseconds(date) - seconds * 1000),
          .weekday = fields.tm_wday};
}

Date LocalTime::date() const {
  // The -1 leaves it to mktime to find out whether summer time applies on that day. The
  // milliseconds are added afterwards because std::tm has no field for them.
  std::tm fields{.tm_sec = second,
                 .tm_min = minute,
                 .tm_hour = hour,
                 .tm_mday = day,
                 .tm_mon = month - 1,
                 .tm_year = year - 1900,
                 .tm_isdst = -1};
  return std::chrono::system_clock::from_time_t(std::mktime(&fields)) +
         std::chrono::milliseconds(millisecond);
}

double random() { return Runtime::current().host().random(); }

}  // namespace rt
