/*
 * Describes a theme in which a mermaid receives one treasure after another, and runs it through
 * the shared scenery tests. Nine steps share a helper, and the tenth is written out because it
 * replaces the mermaid herself. Two further tests cover the loop of a treasure and an order number
 * below the first step.
 */
#include "drive/GameScenery.h"
#include "themes/SceneryTest.h"

namespace {

// The last treasure is already still when the popup slides in, and only the popup has bubbles.
SceneryStep gift(const std::string& treasure, const std::string& putAway,
                 std::function<void(THEME_BASE&)> check = {}) {
  // The treasure must be a single marked word, because substr(1) cuts off its mark to make a name
  // to wait for: "~_kinka1MC" becomes "_kinka1MC".
  return {.changes = treasure + " " + putAway,
          .waitsFor = "_mermaid1MC " + treasure.substr(1),
          .before = putAway,
          .after = "+_bubble1MC",
          .check = std::move(check)};
}

auto plays(const char* path, bool playing) {
  return [=](THEME_BASE& scenery) { EXPECT_EQ(scenery.child(path).isPlaying(), playing) << path; };
}

// Step 3 expects the light to play. Step 4 looks at the same light, inside the clip it has just
// hidden, and expects it to have stopped.
constexpr const char* BEAR_LIGHT = "_kuma3MC._kumaMC._lightMC";

const Scenery OCEAN{.tag = "OCEAN",
                    .sound = "SE_THEME_OCEAN",
                    .start = "+_titleMC ~_haikeiAnimMC +_mermaid0MC",
                    .steps = {{
                        gift("~_kinka1MC", "-_mermaid0MC +_mermaid1MC"),
                        gift("~_kudamono2MC", "-_kinka1MC +_kinka2MC"),
                        gift("~_kuma3MC", "-_kudamono2MC +_kudamono3MC", plays(BEAR_LIGHT, true)),
                        gift("~_rantan4MC", "-_kuma3MC +_kuma4MC", plays(BEAR_LIGHT, false)),
                        gift("+_kaiga5MC", "-_rantan4MC +_rantan5MC"),
                        gift("~_harp6MC", "-_kaiga5MC +_kaiga6MC"),
                        gift("~_message7MC", "-_harp6MC +_harp7MC"),
                        gift("~_rose8MC", "-_message7MC +_message8MC"),
                        gift("~_tiara9MC", "-_rose8MC +_rose9MC"),
                        {.changes = "+_ouzi10MC +_mermaid10MC -_mermaid1MC -_tiara9MC",
                         .waitsFor = "_mermaid10MC _ouzi10MC",
                         .before = "+_mermaid10MC -_mermaid1MC -_tiara9MC",
                         .after = "+_bubble10MC",
                         .check = plays("_ouzi10MC._ouziMC", true)},
                    }}};

INSTANTIATE_TEST_SUITE_P(Ocean, SceneryTest, testing::Values(OCEAN));

using OceanTest = GameTest;

TEST_F(OceanTest, ATreasureArrivesOnlyOnceHoweverLongTheStoryIsRead) {
  drive::SceneryStand stand(game(), "OCEAN");
  const rt::MovieClip& coins = stand.showState(1).child("_kinka1MC");
  const int loopPoint = coins.currentFrame();
  // A loop point at frame 1 would make the comparison below true for any frame.
  ASSERT_GT(loopPoint, 1);
  // As many frames as the clip has, so that a run back to the first frame would fall within the
  // loop.
  for (int frame = 0; frame < coins.totalFrames(); ++frame) {
    stand.advance();
    ASSERT_GE(coins.currentFrame(), loopPoint);
  }
}

// The coming mermaid takes her place for any number short of the last step, even one before the
// first.
TEST_F(OceanTest, TheMermaidStandsReadyForAnOrderNumberBelowOne) {
  game().launchWithClears(0);
  const auto scenery = THEME_BASE::create("OCEAN");
  // Order number 0 with nothing cleared: the first mermaid is gone already, and the next waits on
  // frame 1 for her animation.
  scenery->advanceAnimStartEnd("OCEAN", 0);
  EXPECT_FALSE(scenery->child("_mermaid0MC").visible());
  const rt::MovieClip& mermaid = scenery->child("_mermaid1MC");
  EXPECT_TRUE(mermaid.visible());
  EXPECT_EQ(mermaid.currentFrame(), 1);
  EXPECT_FALSE(mermaid.isPlaying());
}

}  // namespace
