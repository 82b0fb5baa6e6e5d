// The timings, places and races of the OCEAN boxes, which their play scripts cannot pin down.

#include <fmt/format.h>

#include <cmath>

#include "stages/BoxTest.h"
#include "stages/families/Sequence.h"

namespace {

using OceanBox = BoxTest;

TEST_F(OceanBox, DolphinIgnoresAReleaseThatArrivesAfterTheLastLeap) {
  put(rt::makeClip("BOX_OCEAN_DOLPHIN"));
  const rt::Point whistle = placeOf("_pushButtonHitAreaMC");
  // Each hold gets one step more than its whole seconds, for the step that acts on the press.
  for (int seconds : {1, 3, 3, 2}) {
    game().stage().pointerDown(whistle);
    wait(seconds * SECOND + 1);
    game().stage().pointerUp(whistle);
    wait();
  }
  // Stands in for a callback that was already on its way when the box went deaf.
  Tutility::toEnabled(*box, true);
  game().stage().pointerUp(whistle);

  // The late release must neither stop the opening nor add a fifth switch sound to those of the
  // four presses.
  EXPECT_NE(framesUntilOpen(), -1);
  EXPECT_THAT(game().takeSounds(), testing::Contains("SE_SWITCH_DOWN").Times(4));
}

TEST_F(OceanBox, DolphinShuttersStayOnTheirRailsAndWhereTheyAreLetGo) {
  put(rt::makeClip("BOX_OCEAN_DOLPHIN"));
  const rt::MovieClip& shutter = box->child("_cover2MC");
  const double lowest = shutter.y();
  // Drags the second shutter from wherever it stands now and returns where it comes to rest. The
  // 10 units sideways make the pointer leave the rail's line.
  const auto dragBy = [&](double distance) {
    const rt::Point from = placeOf("_cover2MC");
    game().press(from);
    game().move(from + rt::Point{10, distance});
    game().release();
    return shutter.y();
  };
  EXPECT_EQ(dragBy(90), lowest);
  // The upper stop is at -95, however far the finger goes. The next drag starts from there, so 40
  // down gives -55.
  EXPECT_EQ(dragBy(-300), -95);
  EXPECT_EQ(dragBy(40), -55);
  EXPECT_EQ(box->child("_cover1MC").y(), lowest);

  box->boxResetOrder();
  wait();
  EXPECT_EQ(dragBy(-10), lowest - 10);
}

TEST_F(OceanBox, RopeTakesTheFarEndsOfTheMorayAndTheKelpButOnlyOnARelease) {
  put(rt::makeClip("BOX_OCEAN_ROPE"));
  for (int no : {1, 1, 1, 4, 3, 3, 3}) game().tap(placeOf(fmt::format("_button{}HitAreaMC", no)));
  // Only pressed: both ropes already stand at their ends, yet the box stays shut until the finger
  // lifts.
  game().press(placeOf("_button2HitAreaMC"));
  EXPECT_EQ(box->child("_rope1MC").y(), -184);
  EXPECT_EQ(box->child("_rope2MC").y(), 16);
  EXPECT_EQ(framesUntilOpen(), -1);
  game().release();
  EXPECT_NE(framesUntilOpen(), -1);
}

TEST_F(OceanBox, AnchorBringsUpTheSpokesInTheOrderThatItsFishRelyOn) {
  put(rt::makeClip("BOX_OCEAN_ANCHOR"));
  std::vector<double> stops;
  for (const char* side : {"Left", "Right", "Right", "Left", "Right", "Left", "Right", "Left"}) {
    game().tap(placeOf(fmt::format("_anchor{}HitAreaMC", side)));
    wait(SECOND);
    // Brings a negative angle into the range from 0 up to 360: -45 becomes 315, while 0 becomes
    // 360 and wraps back to 0.
    stops.push_back(std::fmod(box->child("_shipsWheelMC").rotation() + 360, 360));
  }
  EXPECT_THAT(stops, testing::ElementsAre(315, 225, 270, 135, 180, 45, 90, 0));
}

TEST_F(OceanBox, AnchorSpinsTheWheelItsWayAndGlidesToRestWithoutAJump) {
  put(rt::makeClip("BOX_OCEAN_ANCHOR"));
  const rt::MovieClip& wheel = box->child("_shipsWheelMC");
  for (const char* side : {"Left", "Right", "Right", "Left", "Right"}) {
    const double way = std::string_view(side) == "Left" ? -1 : 1;
    game().tap(placeOf(fmt::format("_anchor{}HitAreaMC", side)));
    double turned = 0;
    for (int step = 0; step < SECOND + 6; ++step) {
      const double before = wheel.rotation();
      wait();
      // The change in degrees, taken the short way round.
      const double change = std::remainder(wheel.rotation() - before, 360);
      EXPECT_GE(way * change, 0) << side << " step " << step;
      EXPECT_LE(std::abs(change), 40) << side << " step " << step;
      turned += std::abs(change);
    }
    EXPECT_GT(turned, 180) << "a spin is more than half a turn";
  }
}

TEST_F(OceanBox, AnchorSwingsOnItsOwnTimelineOnly) {
  const auto fixture = rt::makeClip("TestChainedAnchors");
  put(fixture->child("_boxMC"));
  const rt::MovieClip& anchor = box->child("_anchorLeftAnimMC");
  const rt::MovieClip& chain = box->child("_anchorLeftAnimMC._chainMC");
  game().tap(placeOf("_anchorLeftHitAreaMC"));
  wait(4);
  EXPECT_TRUE(anchor.isPlaying());
  // The chain is nested inside the anchor's clip, so starting the anchor must not start its child
  // as well.
  EXPECT_FALSE(chain.isPlaying());
  EXPECT_EQ(chain.currentFrame(), 1);
}

TEST_F(OceanBox, GlassMarksOnlyTheHollowsThatTheCaughtFloatCanReach) {
  put(rt::makeClip("BOX_OCEAN_GLASS"));
  const auto picturesAfterTapping = [&](int no) {
    game().tap(placeOf(fmt::format("_glassPanel{}MC", no)));
    std::string middleColumn;
    // Panels 4, 11, 18 and so on to 46 lie seven apart and form one column, so each digit of the
    // string is one panel from the top down.
    for (int each = 4; each <= 46; each += 7) {
      const auto& panel = box->child<BasePanelMC>(fmt::format("_glassPanel{}MC", each));
      middleColumn += std::to_string(panel.getPanelNo());
    }
    return middleColumn;
  };
  // Here 0 is a hollow, 1 a float, 2 the caught float and 3 a hollow it can reach. Panel 18 can
  // jump over 11 into 4; a second tap lets it go and clears the mark.
  EXPECT_EQ(picturesAfterTapping(18), "3121110");
  EXPECT_EQ(picturesAfterTapping(18), "0111110");
  EXPECT_EQ(picturesAfterTapping(18), "3121110");
  // The jump fills 4 and empties both 18 and the float jumped over at 11.
  EXPECT_EQ(picturesAfterTapping(4), "1001110");
  EXPECT_EQ(picturesAfterTapping(4), "2001110") << "at the edge, with nothing to jump";
}

TEST(Sequence, StartsAgainAfterAWrongEntryAndTakesNoneOnceComplete) {
  using enum Sequence::Entry;
  Sequence sequence({2, 1});
  std::vector<Sequence::Entry> entries;
  // The second 2 is wrong and does not count as a new beginning, so the 1 after it is wrong too.
  // Only the next 2 and 1 complete the order, and the final 2 is ignored.
  for (int control : {2, 2, 1, 2, 1, 2}) entries.push_back(sequence.enter(control));
  EXPECT_THAT(entries, testing::ElementsAre(Right, Wrong, Wrong, Right, Last, Ignored));
  EXPECT_TRUE(sequence.complete());
}

}  // namespace
