// The rules of the PAINTER boards, and the timings and races that play scripts cannot pin to a
// frame.

#include "stages/BoxTest.h"
#include "stages/painter/PaintSheet.h"
#include "stages/painter/TubeRack.h"

namespace {

using testing::ElementsAre;

std::vector<int> destinations(const TubeRack& rack) {
  std::vector<int> slots;
  for (int slot = 1; slot <= 14; ++slot) {
    if (rack.lookOf(slot) == TubeRack::PANEL_DESTINATION) slots.push_back(slot);
  }
  return slots;
}

TEST(TubeRack, MarksTheLowestFreeSlotOfEveryOtherTubeAndAllOfTheStock) {
  // Slots 1 to 12 form four tubes of three, filled from the lowest number up, and 13 and 14 are
  // the stock. Paint in slot 1 is covered by that in slot 2.
  TubeRack rack({1, 2, 0, /**/ 0, 0, 0, /**/ 3, 0, 0, /**/ 4, 4, 4, /**/ 1, 0});
  EXPECT_FALSE(rack.touch(1)) << "covered";
  ASSERT_TRUE(rack.touch(2));
  EXPECT_EQ(rack.lookOf(2), 12);
  // Slot 3 is missing because it belongs to the lifted paint's own tube, and the fourth tube is
  // full.
  EXPECT_THAT(destinations(rack), ElementsAre(4, 8, 14));
  for (int slot : {3, 5, 7, 12, 13}) EXPECT_FALSE(rack.touch(slot)) << slot;

  ASSERT_TRUE(rack.touch(4));
  ASSERT_TRUE(rack.touch(13));
  // Moving to 4 freed slot 2 and made 5 the lowest free slot of its tube. Slot 14 is marked
  // although the paint now comes from the stock itself.
  EXPECT_THAT(destinations(rack), ElementsAre(2, 5, 8, 14));
}

void lead(PaintSheet& sheet, std::initializer_list<Cell> cells) {
  sheet.press(*cells.begin());
  // Begins with the pressed cell again, so a drag onto the square already under the finger must
  // change nothing.
  for (Cell cell : cells) sheet.dragOnto(cell);
  sheet.release();
}

// The top two rows, four squares wide.
std::string picture(const PaintSheet& sheet) {
  std::string text;
  for (int row : {1, 2}) {
    for (int column : {1, 2, 3, 4}) text += std::to_string(sheet.paintAt({row, column}));
    if (row == 1) text += '/';
  }
  return text;
}

TEST(PaintSheet, GrowsAndCutsPaths) {
  PaintSheet sheet({{{1, 1}, 1, 3}, {{2, 2}, 2, 3}});
  // Of the four squares after the pot only {1, 2} is taken: {1, 3} is not adjacent, {2, 2} is the
  // other pot and {2, 3} lies diagonally.
  lead(sheet, {{1, 1}, {1, 3}, {1, 2}, {2, 2}, {2, 3}});
  EXPECT_EQ(picture(sheet), "1100/0200") << "no jump, no other pot and no diagonal";
  lead(sheet, {{1, 2}, {1, 3}, {1, 4}, {2, 4}});
  EXPECT_EQ(picture(sheet), "1111/0201");
  // Paint 2 takes {1, 3}, and {1, 4} and {2, 4}, which hung on that square, go blank.
  lead(sheet, {{2, 2}, {2, 3}, {1, 3}});
  EXPECT_EQ(picture(sheet), "1120/0220") << "the crossed path loses its tail";
  lead(sheet, {{2, 3}});
  EXPECT_EQ(picture(sheet), "1100/0220") << "a press cuts back to itself";
  lead(sheet, {{1, 2}, {1, 3}, {1, 4}, {1, 1}});
  EXPECT_EQ(picture(sheet), "1000/0220") << "the own pot is reached from anywhere";
}

TEST(PaintSheet, CountsTouchingPathsOfOnePaintAsOnePatch) {
  PaintSheet sheet({{{1, 1}, 1, 2}, {{1, 4}, 1, 2}});
  lead(sheet, {{1, 1}, {1, 2}});
  // Both paths are two squares long, but {1, 2} and {1, 3} touch, so the sheet sees one patch of
  // four. Led down to {2, 4} instead, the second path stays apart.
  lead(sheet, {{1, 4}, {1, 3}});
  EXPECT_FALSE(sheet.isSolved());
  lead(sheet, {{1, 4}, {2, 4}});
  EXPECT_TRUE(sheet.isSolved());
}

using PainterBox = BoxTest;

TEST_F(PainterBox, PositionEndsADragThatBeginsInTheStepOfAReset) {
  put(rt::makeClip("BOX_PAINTER_POSITION"));
  // The reset is only ordered here; the press that follows comes before it has had a step of its
  // own.
  box->boxResetOrder();
  game().press(placeOf("_panel11MC"));
  game().move(placeOf("_panel12MC"));
  EXPECT_FALSE(box->child("_panel12MC").visible());
  game().move(placeOf("_panel11MC"));
  game().release();
  EXPECT_THAT(game().takeSounds(), testing::IsEmpty());
}

TEST_F(PainterBox, JuiceRisesStandsAndDrainsForTwoSecondsEach) {
  put(rt::makeClip("BOX_PAINTER_JUICE"));
  const rt::MovieClip& liquid = box->child("_liquid4MC");
  const double drained = liquid.y();
  press("_leverHitAreaMC");
  wait();
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_SROT", "SE_WATER_IN"));

  // From the end of the first step the three phases take two seconds each. The second SE_WATER_IN
  // falls in the standing phase's window, and the lever returns in the very step that ends the
  // drain.
  wait(2 * SECOND);
  EXPECT_EQ(liquid.y(), drained - 190);
  wait(2 * SECOND);
  EXPECT_EQ(liquid.y(), drained - 190);
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_WATER_IN"));
  wait(2 * SECOND - 1);
  EXPECT_FALSE(box->child("_leverOffMC").visible());
  wait();
  EXPECT_TRUE(box->child("_leverOffMC").visible());
  EXPECT_EQ(liquid.y(), drained);
}

TEST_F(PainterBox, MatchingGivesTenSecondsFromTheEndOfTheDrop) {
  put(rt::makeClip("BOX_PAINTER_MATCHING"));
  press("_timeSlideHitAreaMC");
  wait();
  const int dropFrames = 8;
  // Stops one step before the time is up, so that the limit is reached during the press below and
  // its failure sound comes before the button's.
  wait(dropFrames + 10 * SECOND - 1);
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_SROT"));

  press("_response2BtnHitAreaMC");
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_FAILURE", "SE_SWITCH_DOWN"));
}

}  // namespace
