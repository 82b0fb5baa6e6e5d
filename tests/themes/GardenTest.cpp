/*
 * Describes the GARDEN scenery for the shared SceneryTest, from the house to the hearts of step
 * 10. Two further tests drive single steps by hand to check what happens inside a clip at a given
 * frame: steam that ends while its parent stays, and a pair of nested hearts that loop together.
 */
#include "drive/GameScenery.h"
#include "themes/SceneryTest.h"

namespace {

const Scenery GARDEN{
    .tag = "GARDEN",
    .sound = "SE_THEME_GARDEN",
    .start = "+_titleMC",
    .steps = {{
        {"+_house1MC", "_house1MC"},
        {"+_child2MC +_plant2_1MC +_plant2_2MC", "_child2MC _plant2_1MC _plant2_2MC"},
        {"-_child2MC +_child3MC +_plant3_1MC +_plant3_2MC", "_child3MC _plant3_1MC _plant3_2MC"},
        {"-_child3MC +_child4MC +_plant4MC", "_child4MC _plant4MC"},
        {"-_child4MC +_child5_1MC +_child5_2MC +_plant5MC", "_child5_1MC _child5_2MC _plant5MC"},
        {"-_child5_1MC -_child5_2MC +_child6MC +_furniture6_1MC +_furniture6_2MC",
         "_child6MC _furniture6_1MC _furniture6_2MC"},
        {"-_child6MC +_child7MC +_mushroom7MC", "_child7MC _mushroom7MC"},
        {"-_child7MC +_child8MC +_chameleon8MC +_tableware8MC",
         "_child8MC _chameleon8MC _tableware8MC"},
        {.changes = "-_child8MC +_child9MC +_bird9MC",
         .waitsFor = "_child9MC",
         .before = "-_child8MC +_child9MC +_bird9MC"},
        {.changes = "-_child9MC -_bird9MC +_child10MC ~_heart10MC ~_heartMC +_flower10MC "
                    "~_bird10MC",
         .waitsFor = "_heart10MC _flower10MC _bird10MC",
         .before = "-_child9MC -_bird9MC +_child10MC +_bird10MC"},
    }}};

INSTANTIATE_TEST_SUITE_P(Garden, SceneryTest, testing::Values(GARDEN));

using GardenSceneryTest = GameTest;

TEST_F(GardenSceneryTest, TheSteamGoesAtFrame150AndTheTeaStays) {
  drive::SceneryStand stand(game(), "GARDEN");
  THEME_BASE& scenery = stand.prepareStep(8);
  const rt::MovieClip& steam = scenery.child("_tableware8MC._steamMC");
  scenery.animStartCall(8);
  // Advances 148 times, which leaves the steam on its last visible frame. The one advance after
  // the check must then hide and stop it.
  for (int frame = 1; frame < 149; ++frame) stand.advance();
  EXPECT_TRUE(steam.visible());
  stand.advance();
  EXPECT_FALSE(steam.visible());
  EXPECT_FALSE(steam.isPlaying());
  EXPECT_TRUE(scenery.child("_tableware8MC").visible());
}

TEST_F(GardenSceneryTest, BothHeartsStartOverAtFrame65) {
  drive::SceneryStand stand(game(), "GARDEN");
  const rt::MovieClip& outer = stand.showState(10).child("_heart10MC");
  rt::MovieClip& inner = outer.child("_heartMC");
  // Stopped at 9, the inner heart can only pass the checks below if the outer one sends it back
  // and sets it playing. Otherwise it might be near its start by chance. The loop also ends if the
  // outer heart stops, so a broken clip fails the test instead of hanging it.
  inner.gotoAndStop(9);
  while (outer.isPlaying() && outer.currentFrame() < 64) stand.advance();
  stand.advance();
  EXPECT_EQ(outer.currentFrame(), 1);
  EXPECT_TRUE(outer.isPlaying());
  // Allows frame 2 as well, in case the inner heart has already moved on once in the same advance.
  EXPECT_LE(inner.currentFrame(), 2);
  EXPECT_TRUE(inner.isPlaying());
}

}  // namespace
