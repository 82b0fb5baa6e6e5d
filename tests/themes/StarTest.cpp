/*
 * Describes a night sky that fills up over ten steps and runs it through the shared scenery tests.
 * Two more tests use the same theme to try step numbers out of range and the limit set by the
 * cleared steps.
 */
#include "drive/GameScenery.h"
#include "themes/SceneryTest.h"

namespace {

// A margin joined to a name is added to that clip alone. In the last step the meteor's length plus
// 24 competes with the plain lengths of the other two.
const Scenery STAR{.tag = "STAR",
                   .sound = "SE_THEME_STAR",
                   .start = "+_titleMC +_wakuseiMC +_boyNormalMC",
                   .steps = {{
                       {"~_star1AnimMC +_boyKaoageMC -_boyNormalMC", "_star1AnimMC _boyKaoageMC"},
                       {"~_star2AnimMC", "_star2AnimMC+24"},
                       {"~_star3AnimMC", "_star3AnimMC+24"},
                       {"~_star4AnimMC", "_star4AnimMC+24"},
                       {"+_starDustAnimMC", "_starDustAnimMC+24"},
                       {"+_cloudAnimMC", "_cloudAnimMC"},
                       {"+_signAnimMC", "_signAnimMC"},
                       {"+_mobileAnimMC", "_mobileAnimMC"},
                       {"+_moonAnimMC", "_moonAnimMC"},
                       {"+_lastHaikeiAnimMC ~_meteorAnimMC +_boyOinoriMC -_boyKaoageMC",
                        "_lastHaikeiAnimMC _meteorAnimMC+24 _boyOinoriMC"},
                   }}};

INSTANTIATE_TEST_SUITE_P(Star, SceneryTest, testing::Values(STAR));

// What all sceneries share, tried on this one.
using SceneryBaseTest = GameTest;

TEST_F(SceneryBaseTest, AStepOutOfRangeOnlySoundsAndEndsAtOnce) {
  drive::SceneryStand stand(game(), "STAR");
  // One below and one above the valid steps 1 to 10.
  for (const int step : {0, 11}) {
    stand.prepareStep(1);
    game().takeSounds();
    EXPECT_EQ(stand.playStep(step), 1);
    EXPECT_EQ(game().takeSounds(), std::vector<std::string>{"SE_THEME_STAR"});
    // Step 1 would have hidden this clip, so its presence shows that no step was played.
    EXPECT_TRUE(game().visible("_boyNormalMC"));
  }
}

TEST_F(SceneryBaseTest, OnlyClearedStepsAreApplied) {
  game().launchWithClears(2);
  const auto scenery = THEME_BASE::create("STAR");
  // Without an order number the cleared steps alone decide: two clears bring the second star but
  // not the third.
  scenery->advanceAnimStartEnd("STAR");
  EXPECT_TRUE(scenery->child("_star2AnimMC").visible());
  EXPECT_FALSE(scenery->child("_star3AnimMC").visible());
}

}  // namespace
