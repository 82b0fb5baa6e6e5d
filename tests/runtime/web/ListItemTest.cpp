#include "runtime/web/ListItem.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int MOST = std::numeric_limits<int>::max();
constexpr int LEAST = std::numeric_limits<int>::min();

// Each style at and past the edges of its range, at zero and below, as CSS's own definitions of
// the counter styles write them and Chromium writes them: in the style that each falls back on
// where it does not reach, with its own suffix.
TEST(MarkerText, WritesEachCounterStyleAsCssDefinesIt) {
  const struct {
    const char* style;
    int number;
    const char* written;
  } cases[] = {
      {"decimal", 1, "1. "},
      {"decimal", 0, "0. "},
      {"decimal", -12, "-12. "},
      {"decimal", MOST, "2147483647. "},
      {"decimal", LEAST, "-2147483648. "},
      {"decimal-leading-zero", 5, "05. "},
      {"decimal-leading-zero", 0, "00. "},
      // The sign counts towards the two characters.
      {"decimal-leading-zero", -5, "-5. "},
      {"decimal-leading-zero", -12, "-12. "},
      {"decimal-leading-zero", 123, "123. "},
      {"decimal-leading-zero", LEAST, "-2147483648. "},
      {"lower-roman", 1, "i. "},
      {"lower-roman", 4, "iv. "},
      {"lower-roman", 1994, "mcmxciv. "},
      {"lower-roman", 3999, "mmmcmxcix. "},
      {"lower-roman", 4000, "4000. "},
      {"upper-roman", 3999, "MMMCMXCIX. "},
      {"upper-roman", 0, "0. "},
      {"upper-roman", -1, "-1. "},
      {"lower-alpha", 1, "a. "},
      {"lower-alpha", 26, "z. "},
      {"lower-alpha", 27, "aa. "},
      {"lower-alpha", 702, "zz. "},
      {"lower-alpha", 703, "aaa. "},
      {"lower-latin", 0, "0. "},
      {"upper-alpha", 28, "AB. "},
      {"upper-latin", MOST, "FXSHRXW. "},
      {"upper-latin", -3, "-3. "},
      {"lower-greek", 1, "α. "},
      {"lower-greek", 24, "ω. "},
      {"lower-greek", 25, "αα. "},
      {"lower-greek", 0, "0. "},
      {"armenian", 1, "Ա. "},
      {"armenian", 11, "ԺԱ. "},
      {"armenian", 1999, "ՌՋՂԹ. "},
      {"armenian", 9999, "ՔՋՂԹ. "},
      {"armenian", 10000, "10000. "},
      {"armenian", 0, "0. "},
      {"upper-armenian", 1, "Ա. "},
      {"upper-armenian", 1999, "ՌՋՂԹ. "},
      {"upper-armenian", 10000, "10000. "},
      {"lower-armenian", 1, "ա. "},
      {"lower-armenian", 11, "ժա. "},
      {"lower-armenian", 1999, "ռջղթ. "},
      {"lower-armenian", 9999, "քջղթ. "},
      {"lower-armenian", 10000, "10000. "},
      {"lower-armenian", -1, "-1. "},
      {"georgian", 1, "ა. "},
      {"georgian", 8, "ჱ. "},
      {"georgian", 1995, "ჩშჟე. "},
      {"georgian", 19999, "ჵჰშჟთ. "},
      {"georgian", 20000, "20000. "},
      {"georgian", -1, "-1. "},
      {"hebrew", 1, "א. "},
      {"hebrew", 15, "טו. "},
      {"hebrew", 16, "טז. "},
      {"hebrew", 17, "יז. "},
      {"hebrew", 115, "קטו. "},
      {"hebrew", 900, "תתק. "},
      {"hebrew", 5784, "ה׳תשפד. "},
      {"hebrew", 10999, "י׳תתקצט. "},
      {"hebrew", 11000, "11000. "},
      {"hebrew", 0, "0. "},
      {"cjk-ideographic", 0, "零、"},
      {"cjk-ideographic", 1, "一、"},
      {"cjk-ideographic", 10, "十、"},
      {"cjk-ideographic", 11, "十一、"},
      {"cjk-ideographic", 20, "二十、"},
      {"cjk-ideographic", 101, "一百零一、"},
      {"cjk-ideographic", 110, "一百一十、"},
      {"cjk-ideographic", 1001, "一千零一、"},
      {"cjk-ideographic", 1010, "一千零一十、"},
      {"cjk-ideographic", 9999, "九千九百九十九、"},
      {"cjk-ideographic", -15, "負十五、"},
      {"cjk-ideographic", -9999, "負九千九百九十九、"},
      // Past its range in cjk-decimal, and below zero, where that does not reach, in decimal.
      {"cjk-ideographic", 10000, "一〇〇〇〇、"},
      {"cjk-ideographic", 20305, "二〇三〇五、"},
      {"cjk-ideographic", MOST, "二一四七四八三六四七、"},
      {"cjk-ideographic", -10000, "-10000、"},
      {"cjk-decimal", 0, "〇、"},
      {"cjk-decimal", 1990, "一九九〇、"},
      {"cjk-decimal", -1, "-1、"},
      {"hiragana", 1, "あ、"},
      {"hiragana", 48, "ん、"},
      {"hiragana", 49, "ああ、"},
      {"hiragana", 0, "0、"},
      {"hiragana", -1, "-1、"},
      {"katakana", 6, "カ、"},
      {"katakana", 48, "ン、"},
      {"katakana", -1, "-1、"},
      {"hiragana-iroha", 1, "い、"},
      {"hiragana-iroha", 47, "す、"},
      {"hiragana-iroha", 48, "いい、"},
      {"katakana-iroha", 3, "ハ、"},
      {"katakana-iroha", 47, "ス、"},
      {"katakana-iroha", 0, "0、"},
      {"hiragana-iroha", LEAST, "-2147483648、"},
      {"disc", 1, ""},
      {"circle", 1, ""},
      {"square", 1, ""},
      {"none", 1, ""},
      // CSS's own names in any case, and decimal for a name that nothing defines.
      {"Lower-Roman", 4, "iv. "},
      {"HIRAGANA", 2, "い、"},
      {"no-such-style", 3, "3. "},
      {"no-such-style", -3, "-3. "},
      {"", 7, "7. "},
  };
  for (const auto& [style, number, written] : cases) {
    EXPECT_EQ(rt::markerText(style, number), written) << fmt::format("{} in {}", number, style);
  }
}

// As the HTML standard reads an integer, with what is not one left for the list to decide.
TEST(ListNumber, ReadsAnIntegerAsHtmlDoesWithinAnInt) {
  const struct {
    const char* value;
    std::optional<int> read;
  } cases[] = {
      {nullptr, std::nullopt}, {"", std::nullopt},
      {"x", std::nullopt},     {"-", std::nullopt},
      {" \t\n7", 7},           {"+3", 3},
      {"-12x", -12},           {"0", 0},
      {"2147483647", MOST},    {"2147483648", MOST},
      {"-2147483649", LEAST},  {"99999999999999999999999", MOST},
  };
  for (const auto& [value, read] : cases) {
    EXPECT_EQ(rt::listNumber(value), read) << (value ? value : "no value");
  }
}

}  // namespace
