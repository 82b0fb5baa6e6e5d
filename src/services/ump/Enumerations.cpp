/*
 * Turns the native libraries' values into the names that the rest of the code compares. Each
 * `convert` gives nameOf its names in numeric order and the number of the first, so the order of a
 * list is its meaning. A value outside the list is logged, and becomes either a fixed fallback or
 * its own text.
 */
#include "services/ump/Enumerations.h"

#include <fmt/format.h>

#include <initializer_list>
#include <optional>

#include "services/ump/Log.h"
#include "util/Device.h"

namespace ump {
namespace {

// Visits whatever a native value holds, for the log and the fallback: an empty value reads "null",
// and a list is joined with commas.
struct Text {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(const std::vector<std::string>& list) const {
    return fmt::format("{}", fmt::join(list, ","));
  }
  std::string operator()(const auto& value) const { return fmt::format("{}", value); }
};

// The names are numbered from `first`. Any other value gives `otherwise`, or else its own text.
std::string nameOf(std::string_view enumeration, const rt::NativeValue& value, int first,
                   std::initializer_list<std::string_view> names,
                   std::optional<std::string_view> otherwise = std::nullopt) {
  // With `first` at 1, the value 3 gives the third name. The type has to match too, so the text
  // "3" matches no number.
  for (int number = first; const std::string_view name : names) {
    if (value == rt::NativeValue(number++)) return std::string(name);
  }
  const std::string text = std::visit(Text{}, value);
  Log::w(fmt::format("{}.convert() @ Unsupported value => {}", enumeration, text));
  // Without a fallback, an unlisted 9 comes back as "9".
  return std::string(otherwise.value_or(text));
}

}  // namespace

// The two platforms' libraries number the middle two the other way round.
std::string ConsentStatus::convert(const rt::NativeValue& value) {
  const bool android = Device::isAndroid();
  // REQUIRED is 2 on Android and 1 elsewhere. An unlisted value becomes UNKNOWN, which MyUMP
  // treats as neither required nor obtained.
  return nameOf(
      "ConsentStatus", value, 0,
      {UNKNOWN, android ? NOT_REQUIRED : REQUIRED, android ? REQUIRED : NOT_REQUIRED, OBTAINED},
      UNKNOWN);
}

std::string PrivacyOptionsRequirementStatus::convert(const rt::NativeValue& value) {
  // The value may arrive as a name or as a number. A text other than these three matches no number
  // below, and so is logged and becomes UNKNOWN.
  if (const auto* name = std::get_if<std::string>(&value)) {
    if (*name == "UNKNOWN") return std::string(UNKNOWN);
    if (*name == "NOT_REQUIRED") return std::string(NOT_REQUIRED);
    if (*name == "REQUIRED") return std::string(REQUIRED);
  }
  return nameOf("PrivacyOptionsRequirementStatus", value, 0, {UNKNOWN, NOT_REQUIRED, REQUIRED},
                UNKNOWN);
}

std::string FormStatus::convert(const rt::NativeValue& value) {
  return nameOf("FormStatus", value, 0, {UNKNOWN, AVAILABLE, UNAVAILABLE});
}

std::string DebugGeography::convert(const rt::NativeValue& value) {
  return nameOf("DebugGeography", value, 0,
                {DEBUG_GEOGRAPHY_DISABLED, DEBUG_GEOGRAPHY_EEA, DEBUG_GEOGRAPHY_NOT_EEA});
}

std::string RequestErrorCode::convert(const rt::NativeValue& value) {
  // Numbered from 1, so 3 is NETWORK, the error after which MyUMP tries again on iOS.
  return nameOf("RequestErrorCode", value, 1,
                {INTERNAL, INVALID_APP_ID, NETWORK, MISCONFIGURATION});
}

// The platforms share some names but not their numbers: TIMEOUT is 4 on Android, and 8 on iOS,
// where the list starts at 5.
std::string FormErrorCode::convert(const rt::NativeValue& value) {
  constexpr std::string_view NAME = "FormErrorCode";
  if (Device::isAndroid()) {
    return nameOf(NAME, value, 1, {INTERNAL_ERROR, INTERNET_ERROR, INVALID_OPERATION, TIMEOUT});
  }
  if (Device::isIos()) {
    return nameOf(NAME, value, 5,
                  {INTERNAL_ERROR, ALREADY_USED, UNAVAILABLE, TIMEOUT, INVALID_VIEW_CONTROLLER});
  }
  // With no names to match, every value is logged and returned as its own text.
  return nameOf(NAME, value, 0, {});
}

}  // namespace ump
