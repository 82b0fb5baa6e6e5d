/*
 * Describes a walk through the seasons on side-by-side panels and runs it through the shared
 * scenery tests. Steps 3, 5, 7 and 9 scroll to a new panel before their clips play, so they carry
 * lead frames and a check of the positions. A further test stops halfway through the last scroll
 * and looks at what is moving.
 */
#include "drive/GameScenery.h"
#include "themes/SceneryTest.h"

namespace {

// Frames a scroll takes. As lead frames they are added to the wait: if the longest clip of step 3
// has 50 frames, the end flag is due after 122.
constexpr int SCROLL = 72;

auto arrived(const char* panel, const char* previous, double girlX = 0) {
  return [=](THEME_BASE& scenery) {
    // The new panel has come to rest at 0 and the old one lies 600 to the left. The girl ends at 0
    // too, except at the gate, where she stands at -107.
    EXPECT_EQ(scenery.child(panel).x(), 0);
    EXPECT_EQ(scenery.child(previous).x(), -600);
    EXPECT_EQ(scenery.child("_syozyo1MC").x(), girlX);
  };
}

// Most clips are shown from the start, unlit, and go out of sight with their panel.
const Scenery SEASONS{
    .tag = "SEASONS",
    .sound = "SE_THEME_SEASONS",
    .start =
        "+_titleMC +_syozyo1MC -_syozyoWalkMC ~_tourou1LeftMC +_tourou1CenterMC "
        "+_tourou2RightMC +_sakura0_1MC +_tourou3CenterMC +_tourou4RightMC +_tyotin4MC "
        "+_tourou5CenterMC +_tourou6RightMC +_momizi4_5MC +_tourou7CenterMC +_tourou8RightMC "
        "+_tourouTopSnowCenter7MC +_tourouTopSnowRight8MC +_winterTree7_8MC +_tourou9LeftMC "
        "+_tourou10RightMC +_torii8_9MC +_maskMan10MC",
    .steps = {{
        {"~_tourou1CenterMC", "_syozyo1MC _sakura0_1MC _tourou1CenterMC"},
        {"~_tourou2RightMC +_sakura1_2MC -_sakura0_1MC", "_sakura1_2MC _tourou2RightMC"},
        {.changes = "~_tourou3CenterMC +_hotaru3TantoMC",
         .waitsFor = "_syozyo1MC _hotaru3TantoMC _tourou3CenterMC",
         .leadFrames = SCROLL,
         .check = arrived("_summerMC", "_springMC")},
        {"~_tourou4RightMC", "_tourou4RightMC _tyotin4MC"},
        {.changes = "~_tourou5CenterMC -_tourou1LeftMC -_tourou1CenterMC -_tourou2RightMC "
                    "-_sakura1_2MC",
         .waitsFor = "_syozyo1MC _tourou5CenterMC _momizi4_5MC",
         .leadFrames = SCROLL,
         .check = arrived("_autumnMC", "_summerMC")},
        {"~_tourou6RightMC +_momizi5_6MC ~_rakuyo6MC -_momizi4_5MC",
         "_tourou6RightMC _momizi5_6MC"},
        {.changes = "~_tourou7CenterMC ~_snow7MC -_tourou3CenterMC -_tourou4RightMC -_tyotin4MC "
                    "-_hotaru3TantoMC",
         .waitsFor = "_syozyo1MC _tourou7CenterMC _snow7MC",
         .leadFrames = SCROLL,
         .check = arrived("_winterMC", "_autumnMC")},
        {"~_tourou8RightMC", "_tourou8RightMC _tourouTopSnowRight8MC _winterTree7_8MC"},
        {.changes = "~_tourou9LeftMC -_tourou5CenterMC -_tourou6RightMC -_momizi5_6MC -_rakuyo6MC",
         .waitsFor = "_syozyo1MC _tourou9LeftMC _torii8_9MC",
         .leadFrames = SCROLL,
         .check = arrived("_toriiMC", "_winterMC", -107)},
        {"~_tourou10RightMC +_fuzi9_10MC", "_fuzi9_10MC _tourou10RightMC _maskMan10MC"},
    }}};

INSTANTIATE_TEST_SUITE_P(Seasons, SceneryTest, testing::Values(SEASONS));

using SeasonsTest = GameTest;

TEST_F(SeasonsTest, TheGirlWalksWhileTheGateScrollsInAtAnEvenPace) {
  drive::SceneryStand stand(game(), "SEASONS");
  THEME_BASE& scenery = stand.prepareStep(9);
  scenery.animStartCall(9);
  // Halfway, at frame 36 of 72, the positions show how evenly the scroll runs.
  for (int frame = 0; frame < SCROLL / 2; ++frame) stand.advance();

  // The standing girl gives way to the walking one for the length of the scroll.
  EXPECT_FALSE(scenery.child("_syozyo1MC").visible());
  EXPECT_TRUE(scenery.child("_syozyoWalkMC").visible());
  EXPECT_TRUE(scenery.child("_syozyoWalkMC").isPlaying());
  // Half of the way to -107, as the panels below have done half of their 600: one from 0 to -300,
  // the other from 600 to 300.
  EXPECT_NEAR(scenery.child("_syozyoWalkMC").x(), -53.5, 0.01);
  EXPECT_NEAR(scenery.child("_winterMC").x(), -300, 0.01);
  EXPECT_NEAR(scenery.child("_toriiMC").x(), 300, 0.01);
  // The gate's own animation has not begun, since it waits for the scroll to finish.
  EXPECT_EQ(scenery.child("_toriiMC._torii8_9MC").currentFrame(), 1);
}

}  // namespace
