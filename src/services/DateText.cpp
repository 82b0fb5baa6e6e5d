/*
 * Writes a date as text in local time with its offset from GMT, and reads such text back into
 * seconds since 1970. Both directions rest on asUniversal(), which treats a local clock reading as
 * if it were GMT; the offset is the difference from the real time.
 */
#include "services/DateText.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::chrono::year_month_day dayOf(const rt::LocalTime& time) {
  return std::chrono::year(time.year) / time.month / time.day;
}

// The seconds since 1970 at which a clock in Greenwich shows this time.
std::int64_t asUniversal(const rt::LocalTime& time) {
  const std::int64_t days = std::chrono::sys_days(dayOf(time)).time_since_epoch().count();
  return ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

}  // namespace

std::string DateText::of(rt::Date date) {
  const auto time = rt::LocalTime::of(date);
  const std::int64_t offset = (asUniversal(time) - rt::epochSeconds(date)) / 60;
  // The offset is printed as hours and minutes in one number: 540 minutes give 900, shown as
  // +0900, and -210 give -330, shown as -0330.
  return fmt::format("{} {} {} {:02}:{:02}:{:02} GMT{:+05} {}", WEEKDAYS[time.weekday],
                     MONTHS[time.month - 1], time.day, time.hour, time.minute, time.second,
                     offset / 60 * 100 + offset % 60, time.year);
}

std::optional<std::int64_t> DateText::parse(const std::string& text) {
  rt::LocalTime time;
  char month[4] = {};
  int zone = 0;  // Hours and minutes, written as one number.
  // The weekday is skipped and not counted, so a full match is seven fields.
  if (std::sscanf(text.c_str(), "%*3s %3s %2d %2d:%2d:%2d GMT%5d %4d", month, &time.day, &time.hour,
                  &time.minute, &time.second, &zone, &time.year) != 7) {
    return std::nullopt;
  }
  // An unknown month is found at the end of the list and becomes 13, which the next line refuses,
  // as it does 31 February.
  time.month = static_cast<int>(std::ranges::find(MONTHS, std::string_view(month)) - MONTHS) + 1;
  if (!dayOf(time).ok()) return std::nullopt;
  // For 09:00:00 GMT+0900 on 1 January 1970, 900 becomes 540 minutes, and 32400 - 32400 gives 0.
  return asUniversal(time) - (zone / 100 * 60 + zone % 100) * 60;
}
