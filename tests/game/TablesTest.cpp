/*
 * Checks how the stage and story tables are read and what happens when the stage file cannot be
 * used. The first test asks the launched game for its shipped tables, while the next two hand
 * small made-up texts straight to the static parsers. The last one goes through the whole launch,
 * because there the order counts: a broken table has to stop the game before the save is touched.
 */
#include "game/Tables.h"

#include <gmock/gmock.h>

#include "runtime/core/Error.h"
#include "save/BaseSharedObject.h"
#include "support/ProgressTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using TablesTest = ProgressTest;

TEST_F(TablesTest, ShipsTenThemesOfTenStages) {
  Tables& tables = *launch().gameTables;
  ASSERT_EQ(tables.getStageNum(), 100);
  ASSERT_EQ(tables.getThemeMax(), 10);
  for (int stageNo = 1; stageNo <= 100; ++stageNo) {
    EXPECT_EQ(tables.getStageKanriNo(stageNo), stageNo);
    // Places within a theme run from 1 to 10: stage 10 gives 9 % 10 + 1 = 10, and stage 11 starts
    // again at 1.
    EXPECT_EQ(tables.getStageOrderNo(stageNo), (stageNo - 1) % 10 + 1);
    EXPECT_EQ(tables.getStageThemeTag(stageNo), tables.getThemeTag(Tables::themeNoOf(stageNo)));
  }
  EXPECT_EQ(tables.getStageNameTag(1), "PUSH");
  EXPECT_EQ(tables.getThemeTag(2), "SEASONS");
  EXPECT_EQ(tables.getThemeTag(10), "STORE");
  EXPECT_THROW(tables.getStageNameTag(0), std::out_of_range);
}

TEST_F(TablesTest, FindsEachStoryByItsTagsAndSplitsItAtEveryMark) {
  auto stages = Tables::parseStages(stageTable({"SUN", "RAIN"}));
  // A row finds its stage by theme and tag, not by its No, and case matters. Row 5 replaces the
  // story of row 2, row 4 has no story cell and leaves its stage empty, and the blank line ends
  // the reading before row 6.
  Tables::parseStories(
      "No\tTheme\tTag\tStory\r\n"
      "1\tRAIN\tA\t@one@@two@\r\n"
      "2\tSUN\tA\treplaced\r\n"
      "3\tSUN\ta\tno such stage\r\n"
      "4\tSUN\tC\r\n"
      "5\tSUN\tA\t<font size=\"30\">星</font>\r\n"
      "\r\n"
      "6\tSUN\tB\tafter the end",
      stages);
  EXPECT_THAT(stages[0].story, ElementsAre("<font size=\"30\">星</font>"));
  EXPECT_THAT(stages[1].story, IsEmpty());
  EXPECT_THAT(stages[2].story, IsEmpty());
  // Four marks make five pieces, and the empty ones at both ends and in the middle are kept.
  EXPECT_THAT(stages[10].story, ElementsAre("", "one", "", "two", ""));
}

TEST_F(TablesTest, RefusesAStageFileThatTheGameCannotRunOn) {
  const std::string sound = stageTable({"SUN"});
  // The helper writes ten rows for each theme, so a row appended to the sound table is row 11, and
  // an eleventh theme would begin at row 101.
  const std::pair<std::string, const char*> cases[] = {
      {"", "no stage"},
      {stageTable({}), "no stage"},
      {sound + "11\tSUN", "row 11 has fewer than three cells"},
      {sound + "0\tSUN\tK", "1..500"},
      {sound + "501\tSUN\tK", "1..500"},
      {sound + "x\tSUN\tK", "1..500"},
      {sound + "3\tSUN\tK", "repeats No 3"},
      {sound + "11\tRAIN\tA", "too few"},
      {stageTable({"A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A"}), "row 101 begins"},
  };
  for (const auto& [text, fault] : cases) {
    EXPECT_THAT([&text = text] { Tables::parseStages(text); },
                ThrowsMessage<rt::Error>(HasSubstr(fault)));
  }
}

TEST_F(TablesTest, ABrokenStageFileEndsTheGameBeforeAnyProgressIsWritten) {
  // No 999 lies outside 1..500, so the parser throws while the game is starting.
  useStageFile(stageTable({"SUN"}) + "999\tSUN\tK");
  EXPECT_THROW(launch(), rt::Error);
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("stageData.txt")));
  EXPECT_FALSE(main().so->data.has("iniStage"));
  EXPECT_EQ(main().so->data["initDataFlgArr"].size(), 0);
}

}  // namespace
