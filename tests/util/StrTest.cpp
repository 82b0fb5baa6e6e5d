/*
 * Pins what the text helpers return, edge cases first: malformed UTF-8, empty patterns, mixed line
 * breaks and values at a format's limits. Each test makes independent calls, so no state or order
 * links them.
 */
#include "util/Str.h"

#include <gmock/gmock.h>

#include "runtime/system/Clock.h"

namespace {

using testing::ElementsAre;

TEST(StrTest, Trims) {
  EXPECT_EQ(Str::trim("|\u3000 あ|\n い\t\r\n"), "あ|\n い");
  EXPECT_EQ(Str::trim(" あ|\u3000い ", true), "あい");
  EXPECT_EQ(Str::trim(" | "), "");
  // These share their first or their last bytes with U+3000.
  EXPECT_EQ(Str::trim("、一"), "、一");
  // A lone 80 and a cut-off E3 80 are only parts of U+3000 (E3 80 80), so they must come back
  // untouched.
  EXPECT_EQ(Str::trim("\x80 \xE3\x80"), "\x80 \xE3\x80");
  EXPECT_EQ(Str::trimLineBreaks("\n\u3000\ta| \r\n"), "\ta|");
  // Three commas make four pieces; the empty ones are kept.
  EXPECT_THAT(Str::splitAndTrim(" a, b c,,"), ElementsAre("a", "b c", "", ""));
}

TEST(StrTest, NormalizesLineBreaks) {
  EXPECT_EQ(Str::normalizeCRLF("a\r\nb\n\rc\rd\ne"), "a\nb\nc\nd\ne");
  // This fits replacing \r\n first and \n\r after it: "\r\n\r" becomes "\n\r", then "\n". A single
  // scan from left to right would leave two breaks.
  EXPECT_EQ(Str::normalizeCRLF("\r\n\r"), "\n");
  EXPECT_EQ(Str::normalizeCRLF("\n\r\n"), "\n\n");
  EXPECT_EQ(Str::normalizeCRLF("a\r\nb\nc", "\r\n"), "a\r\nb\r\nc");
}

TEST(StrTest, ReplacesAndPadsAndAlwaysFinishes) {
  // The text put in is not searched again; "aab" itself contains "aa", so rescanning would never
  // end.
  EXPECT_EQ(Str::replaceAll("aaa.a", "aa", "aab"), "aaba.a");
  EXPECT_EQ(Str::replaceAll("abc", "", "x"), "abc");
  // Width counts characters, not bytes, and the pad goes in whole: one character, then three, then
  // five, which passes 4.
  EXPECT_EQ(Str::padding("箱", 4, "ab"), "abab箱");
  EXPECT_EQ(Str::padding("a", 4, ""), "a");
  // Arguments go in one after the other, so the "{1}" that replaces {0} becomes 7 in its turn. {3}
  // has no argument and stays.
  EXPECT_EQ(Str::format("{0}-{1}-{2}-{3}", "{1}", 7, 0.5), "7-7-0.5-{3}");
  EXPECT_EQ(Str::format(std::nullopt, 1), "");
  EXPECT_EQ(Str::halfToFull("A1.\\ ~'\"あ"), "\uFF21\uFF11.\uFFE5\u3000\uFFE3\u2019\u201Dあ");
}

TEST(StrTest, OnlyNoTextAndTheEmptyTextAreNullOrEmpty) {
  EXPECT_TRUE(Str::isNullOrEmpty(std::nullopt));
  EXPECT_TRUE(Str::isNullOrEmpty(""));
  EXPECT_FALSE(Str::isNullOrEmpty(" "));
}

TEST(StrTest, WritesNumbers) {
  // Letters step by thousands and decimals are cut, not rounded: 1509 is 1.509 thousand, hence
  // 1.50B. 3700 seconds are 1 h 1 min 40 s, and leaving out the hours does not add them to the
  // minutes.
  const std::pair<std::string, const char*> cases[] = {
      {Str::zeroPadding(7, 3), "007"},
      {Str::zeroPadding(1234, 3), "1234"},
      {Str::zeroPadding(-5, 3), "0-5"},
      {Str::numberText(1e20), "100000000000000000000"},
      {Str::numberText(1e21), "1e+21"},
      {Str::numberText(1e-7), "1e-7"},
      {Str::numberFormat(-123456), "-123,456"},
      {Str::numberFormat(1234567.8912), "1,234,567.8,912"},
      {Str::numToAlphabetFormat(0), "0.00A"},
      {Str::numToAlphabetFormat(999), "999.00A"},
      {Str::numToAlphabetFormat(999.5), "999.99A"},
      {Str::numToAlphabetFormat(1509), "1.50B"},
      {Str::numToAlphabetFormat(2e6), "2.00C"},
      {Str::numToAlphabetFormat(1e90), "999.99Z"},
      {Str::secToTimeString(3700), "01:01:40"},
      {Str::secToTimeString(3700, ":", false), "01:40"},
      {Str::secToTimeString(360060, "時", true, false), "100時01"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(StrTest, WritesDates) {
  const rt::LocalTime date{2024, 3, 5, 12, 7, 9, 40, 2};
  EXPECT_EQ(Str::dateFormat(date), "2024-03-05 12:07:09");
  // At noon h gives 12 and K gives 0. D is the day of the year: 31 + 29 + 5 = 65.
  EXPECT_EQ(Str::dateFormat(date, "yy年MMMd日 EEEE a h K s.SSS 'day''s' D"),
            "24年3月5日 火曜日 午後 12 0 9.040 day's 65");
}

TEST(StrTest, ReadsAndWritesColours) {
  for (const auto* code : {"#00Ff80", "0xff80", "65408"})
    EXPECT_EQ(Str::colorToUint(code), 0xFF80u);
  // Unreadable text gives 0, which a caller cannot tell from black.
  for (const auto* code : {"", "#", "#12345g", "red"}) EXPECT_EQ(Str::colorToUint(code), 0u);
  EXPECT_EQ(Str::uintToColor(0xFF80), "#00ff80");
}

}  // namespace
