#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {
struct LocalTime;
}

// Text helpers. Texts are UTF-8, and lengths are counted in UTF-16 code units.
class Str {
 public:
  static constexpr std::string_view VERSION = "1.1.0";
  static constexpr std::string_view UNITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

  Str() = delete;

  // Removes white space, U+3000 and "|" from the two ends, or with `all` from everywhere.
  static std::string trim(std::string_view str, bool all = false);
  // Removes blanks, U+3000 and line breaks from the two ends. Tabs stay.
  static std::string trimLineBreaks(std::string_view str);
  // CR LF, LF CR, CR and LF are each one line break.
  static std::string normalizeCRLF(std::string_view str, std::string_view replace = "\n");

  // Keeps empty pieces. An empty delimiter gives the single characters.
  static std::vector<std::string> split(std::string_view str, std::string_view delimiter);
  static std::vector<std::string> splitAndTrim(std::string_view str,
                                               std::string_view delimiter = ",", bool all = false);
  static std::string replaceAll(std::string_view str, std::string_view search,
                                std::string_view replace);
  static std::string repeat(std::string_view str, int repeat);
  // Puts whole copies of `pad` in front until the text is at least `digit` long.
  static std::string padding(std::string_view str, int digit, std::string_view pad = " ");
  static std::string halfToFull(std::string_view src);

  static bool isNullOrEmpty(std::optional<std::string_view> str) { return !str || str->empty(); }
  static std::optional<std::string> emptyToNull(std::optional<std::string_view> str);
  static std::string nullToEmpty(std::optional<std::string_view> str);

  // The shortest decimal text that reads back as the number: "3", "0.25", "1e+21".
  static std::string numberText(double val);
  // The zeros go in front of a minus sign too.
  static std::string zeroPadding(double val, int digit);
  // "1,234,567". Digits after the point are grouped in the same way.
  static std::string numberFormat(double val);
  // Thousands as a letter: 999 gives "999.00A" and 1500 "1.50B".
  static std::string numToAlphabetFormat(double value);
  // Without `useHour` the whole hours are dropped.
  static std::string secToTimeString(unsigned sec, std::string_view delimiter = ":",
                                     bool useHour = true, bool useSec = true);
  // In Japanese. Understands the pattern letters G y M d D E a h H k K m s S, and 'quoted text'.
  static std::string dateFormat(const rt::LocalTime& date,
                                std::string_view format = "yyyy-MM-dd HH:mm:ss");

  // "#ff8800", "0xff8800" or decimal. Anything unreadable gives 0.
  static std::uint32_t colorToUint(std::string_view code);
  static std::string uintToColor(std::uint32_t val);

  // Replaces "{0}", "{1}" ... by texts or numbers, one argument after the other.
  template <class... Arguments>
  static std::string format(std::optional<std::string_view> str, const Arguments&... arguments) {
    return fillPlaceholders(nullToEmpty(str), {textOf(arguments)...});
  }

 private:
  template <class T>
  static std::string textOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return numberText(value);
    } else {
      return std::string(value);
    }
  }
  static std::string fillPlaceholders(std::string text, const std::vector<std::string>& values);
};
