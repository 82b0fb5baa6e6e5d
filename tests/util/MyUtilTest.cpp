/*
 * Pins down the text, number, picture, time and sharing helpers by example, mostly as tables of
 * input and expected result. Plain text cases run without a stage, while those that need fields,
 * clips or the host use the canvas fixture. The odd cases matter most here, since they fix where a
 * parser stops and what a formatter cuts off.
 */
#include "util/MyUtil.h"

#include "runtime/display/TextField.h"
#include "runtime/system/Url.h"
#include "support/CanvasTest.h"

namespace {

using testing::ElementsAre;
using MyUtilTest = CanvasTest;

TEST(TextTableTest, SplitsRowsAndCells) {
  const std::pair<const char*, MyUtil::Table> cases[] = {
      {"", {}},
      {"No\tTHEME\tTAG\n1\tSTAR\tPUSH\n", {{"No", "THEME", "TAG"}, {"1", "STAR", "PUSH"}}},
      {"A\t\tB\r\tA\tB", {{"A"}, {"A", "B"}}},
      {"A \t B\r\n|A\tB|\u3000\nC", {{"A ", " B"}, {"A", "B"}, {"C"}}},
      {"\n\nA\n \nB\n\nC", {{"A"}, {}, {"B"}}},
  };
  // A row ends at its first empty cell, though a leading tab is skipped: "A\t\tB" keeps only A.
  // Blank lines before the first row are passed over, a line with just a space gives an empty row,
  // and a truly empty line after a row ends the table, so C is lost in the last case. Bars around
  // a row are stripped, but spaces beside a tab stay.
  for (const auto& [text, table] : cases) {
    EXPECT_EQ(MyUtil::textFieldToArrayArray(text, "\t", 0, 0), table) << text;
  }
  // By default rows and cells count from 1, with an empty entry filling index 0.
  EXPECT_EQ(MyUtil::textFieldToArrayArray("A,B", ","), (MyUtil::Table{{}, {"", "A", "B"}}));
}

TEST(MyUtilTextTest, WritesNumbers) {
  const std::pair<std::string, const char*> cases[] = {
      {MyUtil::formatZero(7, 3), "007"},
      {MyUtil::formatZero(12345, 3), "345"},
      {MyUtil::formatZero(-3.5, 2), "-03.5"},
      {MyUtil::numberFormatJP(1234), "1234"},
      {MyUtil::numberFormatJP(-1234), "-1234"},
      {MyUtil::numberFormatJP(12345.625), "1万2345.625"},
      {MyUtil::numberFormatJP(1e8), "1億0000万0000"},
      {MyUtil::numberFormatJP(1e16), "9999兆9999億9999万9999"},
      {MyUtil::Han2Zen("第10問a"), "第１０問a"},
      {MyUtil::trim("\r\n \ta| \n"), "\ta|"},
      {MyUtil::trim(" \n"), ""},
  };
  // Numbers too long for their width keep their last digits, and a sign is not counted in the
  // width. Amounts of 1e16 and above stop at the largest that can be written. Trimming leaves tabs
  // alone.
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
  // 360065 seconds are 100 hours, 1 minute and 5 seconds, so the hours may outgrow two digits.
  EXPECT_THAT(MyUtil::secToArray(360065), ElementsAre("100", "01", "05"));
  EXPECT_THAT(MyUtil::secToArray(-5), ElementsAre("00", "00", "00"));
}

TEST_F(MyUtilTest, AListKeepsItsEmptyPiecesOnlyFromIndexZero) {
  const auto field = rt::make<rt::TextField>();
  field->setText(" a,,b\n");
  EXPECT_THAT(MyUtil::textFieldToArray(*field, ",", 0), ElementsAre("a", "", "b"));
  // Counting from 1 puts an empty piece at index 0 and stops at the first empty piece, which loses
  // b.
  EXPECT_THAT(MyUtil::textFieldToArray(*field, ","), ElementsAre("", "a"));
}

TEST_F(MyUtilTest, LightnessTintsTowardsBlackOrWhite) {
  MyUtil::meidoChange(*canvas, -0.75);
  EXPECT_EQ(canvas->colorTransform(), (rt::ColorTransform{0.25, 0.25, 0.25}));
  MyUtil::meidoChange(*canvas, 0.5);
  // White is mixed in as an offset, 0.5 of 255. The call replaces the earlier tint, or the factors
  // would be 0.125.
  EXPECT_EQ(canvas->colorTransform(), (rt::ColorTransform{0.5, 0.5, 0.5, 127.5, 127.5, 127.5}));
}

TEST_F(MyUtilTest, APictureOfAClipStandsOnBlack) {
  const auto picture =
      MyUtil::movieClipToBitmapData(block(*canvas, {12, 10, 2, 2}), 10, 10, 4, 2, .5);
  // Four by two units at half size make two pixels: the block starts two units in, so the left one
  // is bare and comes out black.
  EXPECT_THAT(picture->pixels(), ElementsAre(0xFF000000, 0xFFFF8000));
  // 2 pixels times 2.6 are 5.2, cut to 5.
  EXPECT_EQ(MyUtil::createReSizeBitmapData(picture, 2.6)->width(), 5);
}

TEST_F(MyUtilTest, ElapsedTimeIsNeverNegative) {
  const std::int64_t now = rt::epochMilliseconds();
  EXPECT_EQ(MyUtil::getElapsedTime(now - 1500), 1500);
  EXPECT_EQ(MyUtil::getElapsedTime(now + 1), 0);
  // A negative start counts as no time at all, not as a very long one.
  EXPECT_EQ(MyUtil::getElapsedTime(-1), 0);
}

TEST_F(MyUtilTest, LinksEscapeTheirMessageAndShareTextsReachTheClipboard) {
  const std::string server = "https://" + main().domain;
  const std::string message = main().appName + "\n箱&a=1\nアプリ→" + server + "/qv-box";
  MyUtil::_line("箱&a=1");
  MyUtil::_fb("a b&");
  // An unescaped & would end the message and start a new parameter. The first link carries the
  // full message with name and address, the second just the given text.
  EXPECT_THAT(host().openedLinks,
              ElementsAre(server + "/api_v1/line_ver2.php?in_msg=" + rt::percentEncode(message),
                          server + "/api_v1/fb.php?app_id=178&fb_ins=1&in_msg=a%20b%26"));

  const auto field = rt::make<rt::TextField>();
  MyUtil::setShare(*field, "箱&a=1");
  MyUtil::copyShare(*field);
  // The clipboard text comes from the field and ends with a line break that the link does not
  // have.
  EXPECT_EQ(host().clipboard(), message + "\n");
}

}  // namespace
