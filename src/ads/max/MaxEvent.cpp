/*
 * Turns a status text into an event's fields, and its revenue text into a number. The revenue is
 * kept as text and parsed only when revenue() is called.
 */
#include "ads/max/MaxEvent.h"

#include <charconv>
#include <limits>
#include <utility>

#include "util/Str.h"

namespace {

// A new field needs a pair here as well as its member.
constexpr std::pair<std::string_view, std::string MaxEvent::*> FIELDS[] = {
    {"AdUnitID:", &MaxEvent::adUnitID},         {"AdNetworkName:", &MaxEvent::adNetworkName},
    {"Placement:", &MaxEvent::placement},       {"CreativeId:", &MaxEvent::creativeId},
    {"DspName:", &MaxEvent::dspName},           {"AdFormat:", &MaxEvent::adFormat},
    {"Revenue:", &MaxEvent::revenueText},       {"ErrorCode:", &MaxEvent::errorCode},
    {"ErrorMessage:", &MaxEvent::errorMessage},
};

constexpr std::string_view BLANKS = " \t\r\n\f\v";

// Both trims empty a text that is all blanks; in trimBack() npos + 1 wraps to 0.
void trimFront(std::string& text) { text.erase(0, text.find_first_not_of(BLANKS)); }
void trimBack(std::string& text) { text.erase(text.find_last_not_of(BLANKS) + 1); }

}  // namespace

MaxEvent MaxEvent::fromStatus(std::string type, std::string_view status) {
  MaxEvent event{.type = std::move(type)};
  auto elements = Str::split(status, ",");
  for (std::string& element : elements) {
    // Only the blanks beside a comma go.
    if (&element != &elements.front()) trimFront(element);
    if (&element != &elements.back()) trimBack(element);
    for (const auto& [key, field] : FIELDS) {
      const auto at = element.find(key);
      // Cuts out just the key: "Revenue:0.01" leaves "0.01". If a key comes twice, the later
      // element wins.
      if (at != element.npos) event.*field = std::string(element).erase(at, key.size());
    }
  }
  return event;
}

double MaxEvent::revenue() const {
  std::string text = revenueText;
  trimFront(text);
  trimBack(text);
  if (text.empty()) return 0;

  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "0.01" passes, while "0.01x" stops early and "1e999" is out
  // of range, so both give not-a-number.
  return stop == end && error == std::errc{} ? value : std::numeric_limits<double>::quiet_NaN();
}
