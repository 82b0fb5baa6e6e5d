#include "runtime/web/ListItem.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using Style = litehtml::list_style_type;

constexpr int MOST = std::numeric_limits<int>::max();
constexpr int LEAST = std::numeric_limits<int>::min();

// Each style at and past the edges of its range, at zero and below, as CSS's own definitions of
// the counter styles write them, and in decimal where they do not reach.
TEST(MarkerText, WritesEachCounterStyleAsCssDefinesIt) {
  const struct {
    Style style;
    int number;
    const char* written;
  } cases[] = {
      {litehtml::list_style_type_decimal, 1, "1. "},
      {litehtml::list_style_type_decimal, 0, "0. "},
      {litehtml::list_style_type_decimal, -12, "-12. "},
      {litehtml::list_style_type_decimal, MOST, "2147483647. "},
      {litehtml::list_style_type_decimal, LEAST, "-2147483648. "},
      {litehtml::list_style_type_decimal_leading_zero, 5, "05. "},
      {litehtml::list_style_type_decimal_leading_zero, 0, "00. "},
      {litehtml::list_style_type_decimal_leading_zero, -5, "-05. "},
      {litehtml::list_style_type_decimal_leading_zero, 123, "123. "},
      {litehtml::list_style_type_decimal_leading_zero, LEAST, "-2147483648. "},
      {litehtml::list_style_type_lower_roman, 1, "i. "},
      {litehtml::list_style_type_lower_roman, 4, "iv. "},
      {litehtml::list_style_type_lower_roman, 1994, "mcmxciv. "},
      {litehtml::list_style_type_lower_roman, 3999, "mmmcmxcix. "},
      {litehtml::list_style_type_lower_roman, 4000, "4000. "},
      {litehtml::list_style_type_upper_roman, 3999, "MMMCMXCIX. "},
      {litehtml::list_style_type_upper_roman, 0, "0. "},
      {litehtml::list_style_type_upper_roman, -1, "-1. "},
      {litehtml::list_style_type_lower_alpha, 1, "a. "},
      {litehtml::list_style_type_lower_alpha, 26, "z. "},
      {litehtml::list_style_type_lower_alpha, 27, "aa. "},
      {litehtml::list_style_type_lower_alpha, 702, "zz. "},
      {litehtml::list_style_type_lower_alpha, 703, "aaa. "},
      {litehtml::list_style_type_lower_latin, 0, "0. "},
      {litehtml::list_style_type_upper_alpha, 28, "AB. "},
      {litehtml::list_style_type_upper_latin, MOST, "FXSHRXW. "},
      {litehtml::list_style_type_upper_latin, -3, "-3. "},
      {litehtml::list_style_type_lower_greek, 1, "α. "},
      {litehtml::list_style_type_lower_greek, 24, "ω. "},
      {litehtml::list_style_type_lower_greek, 25, "αα. "},
      {litehtml::list_style_type_lower_greek, 0, "0. "},
      {litehtml::list_style_type_armenian, 1, "Ա. "},
      {litehtml::list_style_type_armenian, 11, "ԺԱ. "},
      {litehtml::list_style_type_armenian, 1999, "ՌՋՂԹ. "},
      {litehtml::list_style_type_armenian, 9999, "ՔՋՂԹ. "},
      {litehtml::list_style_type_armenian, 10000, "10000. "},
      {litehtml::list_style_type_armenian, 0, "0. "},
      {litehtml::list_style_type_georgian, 1, "ა. "},
      {litehtml::list_style_type_georgian, 8, "ჱ. "},
      {litehtml::list_style_type_georgian, 1995, "ჩშჟე. "},
      {litehtml::list_style_type_georgian, 19999, "ჵჰშჟთ. "},
      {litehtml::list_style_type_georgian, 20000, "20000. "},
      {litehtml::list_style_type_georgian, -1, "-1. "},
      {litehtml::list_style_type_hebrew, 1, "א. "},
      {litehtml::list_style_type_hebrew, 15, "טו. "},
      {litehtml::list_style_type_hebrew, 16, "טז. "},
      {litehtml::list_style_type_hebrew, 17, "יז. "},
      {litehtml::list_style_type_hebrew, 115, "קטו. "},
      {litehtml::list_style_type_hebrew, 900, "תתק. "},
      {litehtml::list_style_type_hebrew, 5784, "ה׳תשפד. "},
      {litehtml::list_style_type_hebrew, 10999, "י׳תתקצט. "},
      {litehtml::list_style_type_hebrew, 11000, "11000. "},
      {litehtml::list_style_type_hebrew, 0, "0. "},
      {litehtml::list_style_type_cjk_ideographic, 0, "零、"},
      {litehtml::list_style_type_cjk_ideographic, 1, "一、"},
      {litehtml::list_style_type_cjk_ideographic, 10, "十、"},
      {litehtml::list_style_type_cjk_ideographic, 11, "十一、"},
      {litehtml::list_style_type_cjk_ideographic, 20, "二十、"},
      {litehtml::list_style_type_cjk_ideographic, 101, "一百零一、"},
      {litehtml::list_style_type_cjk_ideographic, 110, "一百一十、"},
      {litehtml::list_style_type_cjk_ideographic, 1001, "一千零一、"},
      {litehtml::list_style_type_cjk_ideographic, 1010, "一千零一十、"},
      {litehtml::list_style_type_cjk_ideographic, 9999, "九千九百九十九、"},
      {litehtml::list_style_type_cjk_ideographic, -15, "負十五、"},
      {litehtml::list_style_type_cjk_ideographic, -9999, "負九千九百九十九、"},
      {litehtml::list_style_type_cjk_ideographic, 10000, "10000. "},
      {litehtml::list_style_type_cjk_ideographic, -10000, "-10000. "},
      {litehtml::list_style_type_hiragana, 1, "あ、"},
      {litehtml::list_style_type_hiragana, 48, "ん、"},
      {litehtml::list_style_type_hiragana, 49, "ああ、"},
      {litehtml::list_style_type_hiragana, 0, "0. "},
      {litehtml::list_style_type_katakana, 6, "カ、"},
      {litehtml::list_style_type_katakana, 48, "ン、"},
      {litehtml::list_style_type_katakana, -1, "-1. "},
      {litehtml::list_style_type_hiragana_iroha, 1, "い、"},
      {litehtml::list_style_type_hiragana_iroha, 47, "す、"},
      {litehtml::list_style_type_hiragana_iroha, 48, "いい、"},
      {litehtml::list_style_type_katakana_iroha, 3, "ハ、"},
      {litehtml::list_style_type_katakana_iroha, 47, "ス、"},
      {litehtml::list_style_type_katakana_iroha, 0, "0. "},
      {litehtml::list_style_type_disc, 1, ""},
      {litehtml::list_style_type_circle, 1, ""},
      {litehtml::list_style_type_square, 1, ""},
      {litehtml::list_style_type_none, 1, ""},
  };
  for (const auto& [style, number, written] : cases) {
    EXPECT_EQ(rt::markerText(style, number), written) << fmt::format("{} in {}", number, +style);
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
