// The boards of the HALLOWEEN boxes, and the timings that their play scripts cannot pin to a frame.

#include <algorithm>

#include "stages/BoxTest.h"
#include "stages/halloween/BallMaze.h"
#include "stages/halloween/ChainReaction.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The same two cells are rolled with the colours swapped, so an outcome that depended on which
// ball is moved first would fail one case. The front ball stops in row 4 and the one behind it in
// row 5.
TEST(BallMaze, TheBallBehindStopsAgainstTheOneInFront) {
  BallMaze redFirst{.red = {5, 1}, .yellow = {6, 1}};
  BallMaze yellowFirst{.red = {6, 1}, .yellow = {5, 1}};
  redFirst.roll(Direction::Up);
  yellowFirst.roll(Direction::Up);

  EXPECT_EQ(redFirst, (BallMaze{.red = {4, 1}, .yellow = {5, 1}}));
  EXPECT_EQ(yellowFirst, (BallMaze{.red = {5, 1}, .yellow = {4, 1}}));
}

TEST(BallMaze, TheShortestWayTakesNineteenPresses) {
  std::vector<BallMaze> reached{BallMaze{}};
  int presses = 0;
  // Breadth-first search: each pass adds the boards one press further away, so the loop ends with
  // the length of a shortest solution. Without a solution it stops at 30 and the check fails.
  for (; presses < 30 && std::ranges::none_of(reached, &BallMaze::isSolved); ++presses) {
    // Iterates over a copy, because push_back may move the vector's elements and because boards
    // found in this pass must wait for the next one to keep the count right.
    for (const BallMaze& from : std::vector(reached)) {
      for (Direction direction : ALL_DIRECTIONS) {
        BallMaze next = from;
        next.roll(direction);
        if (std::ranges::count(reached, next) == 0) reached.push_back(next);
      }
    }
  }

  EXPECT_EQ(presses, 19);
}

TEST(ChainReaction, RecordsEachCellOnceAtTheStepOfTheFirstWayToIt) {
  const ChainReaction reaction({{0, 0, 0, 0, 2, 100},
                                {0, 0, 100, 0, 0, 0},
                                {100, 0, 100, 0, 0, 0},
                                {0, 1, 0, 0, 6, 0},
                                {0, 3, 0, 0, 5, 0},
                                {0, 100, 0, 0, 4, 101}},
                               {6, 6});
  const std::vector<std::vector<Cell>> fromStepTwo{{{6, 5}},
                                                   {{5, 5}},
                                                   {{5, 4}, {4, 5}},
                                                   {{5, 3}, {3, 4}, {3, 5}},
                                                   {{5, 2}, {2, 3}, {2, 5}},
                                                   {{6, 2}, {4, 2}, {5, 1}, {1, 5}},
                                                   {{3, 1}, {3, 2}, {3, 3}, {1, 6}, {1, 4}}};

  ASSERT_EQ(reaction.lastStep(), 8);
  // The table starts at step 2, so its seven rows run to step 8, the last. Vectors compare in
  // order, so the order of the cells within a step is checked too.
  for (int step = 2; const auto& cells : fromStepTwo) EXPECT_EQ(reaction.cellsAt(step++), cells);
  EXPECT_THAT(reaction.cellsAt(9), IsEmpty());
}

class HalloweenBox : public BoxTest {
 protected:
  // Returns right after the step that acts on the tap.
  void click(std::string_view name) {
    press(name);
    wait();
  }
};

TEST_F(HalloweenBox, GhostSpreadsARingEveryThirteenFramesAndResetsASecondAfterTheLast) {
  put(rt::makeClip("BOX_HALLOWEEN_GHOST"));
  for (char column : std::string("1234")) click(std::string("_panel1") + column + "MC");
  const rt::MovieClip& farCorner = box->child("_panel51MC");

  // The far corner takes one second and seven intervals of 13 frames, 91 in all; one step less
  // must leave it dark.
  wait(SECOND + 7 * 13 - 1);
  EXPECT_FALSE(farCorner.visible());
  wait();
  EXPECT_TRUE(farCorner.visible());
  // The step that starts the delay is also its first.
  wait(SECOND - 2);
  EXPECT_TRUE(farCorner.visible());
  wait();
  EXPECT_FALSE(farCorner.visible());
}

TEST_F(HalloweenBox, ChainShowsAStepEveryHalfSecond) {
  put(rt::makeClip("BOX_HALLOWEEN_CHAIN"));
  click("_panel66MC");
  // One step short of half a second, only the sound of the tap itself may have been heard.
  wait(SECOND / 2 - 1);
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_LIGHT_UP"));
  wait();

  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_LIGHT_UP"));
  EXPECT_EQ(box->child<BasePanelMC>("_panel65MC").getPanelNo(), 1000);
}

TEST_F(HalloweenBox, TrilemmaGivesEachQuestionItsOrder) {
  put(rt::makeClip("BOX_HALLOWEEN_TRILEMMA"));
  const rt::MovieClip& table = box->child("_winLoseTableMC");
  const double drawY = table.y();
  std::vector<double> rows;
  const auto readRow = [&] {
    wait(SECOND * 2 / 3);
    // The table moves 40 units per row and stands at row 1 when it is at drawY: 40 higher reads as
    // 2, 80 higher as 3 and 40 lower as 0.
    rows.push_back(1 + (drawY - table.y()) / 40);
  };
  click("_timeSlideHitAreaMC");
  readRow();
  // Eight answers follow the row read after the start, which makes the nine rows expected below.
  for (char button : std::string("32231312")) {
    click(std::string("_response") + button + "BtnHitAreaMC");
    readRow();
  }

  EXPECT_THAT(rows, ElementsAre(2, 2, 1, 0, 0, 2, 1, 2, 3));
}

}  // namespace
