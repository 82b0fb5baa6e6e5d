// The timings and races of the STAR boxes, which their play scripts cannot pin to a frame.

#include "stages/BoxTest.h"

namespace {

using testing::ElementsAre;

using StarBox = BoxTest;

TEST_F(StarBox, HoldChimesForEachLampOnceAndCountsTenSeconds) {
  put(rt::makeClip("BOX_STAR_HOLD"));
  game().stage().pointerDown(placeOf("_pushButtonHitAreaMC"));
  // The first of these steps acts on the press, so ten full seconds need one step more and the
  // tenth circle is still dark here.
  wait(10 * SECOND);
  EXPECT_FALSE(box->child("_circle10MC").visible());
  wait();
  EXPECT_TRUE(box->child("_circle10MC").visible());

  EXPECT_EQ(framesUntilOpen(), -1) << "not while the finger is down";
  // The finger stays down past the last lamp, so a lamp that chimed again while lit would push the
  // count over 11.
  EXPECT_THAT(game().takeSounds(), testing::Contains("SE_LIGHT_UP").Times(11));
}

TEST_F(StarBox, SlideStopsItsCloudAtBothEndsAndLeavesItLitThere) {
  put(rt::makeClip("BOX_STAR_SLIDE"));
  const rt::MovieClip& cloud = box->child("_coverDarkMC");
  game().press(ORIGIN + rt::Point{0, 40});
  game().move(ORIGIN + rt::Point{0, 320});
  // The finger moves 280 down but the cloud stops at 120. At the other end it stops at -82, and
  // its x stays 0 although the finger is 90 to the side.
  EXPECT_EQ(cloud.y(), 120);
  game().move(ORIGIN + rt::Point{90, -250});
  game().release();
  EXPECT_EQ(cloud.position(), (rt::Point{0, -82}));

  press("_pushButtonHitAreaMC");
  EXPECT_EQ(framesUntilOpen(), SECOND);
  EXPECT_EQ(box->child("_coverLightMC").position(), cloud.position());
}

TEST_F(StarBox, SlideTakesItsStarOutOfPlayAtAResetWhereverTheCloudRests) {
  const auto fixture = rt::makeClip("TestClearCloud");
  put(fixture->child("_boxMC"));
  const rt::MovieClip& star = box->child("_pushButtonHitAreaMC");
  // The cloud does not cover the star in this fixture, so the star is hidden by the reset alone.
  // Any move of the cloud decides its visibility afresh.
  EXPECT_FALSE(star.visible());

  game().press(placeOf("_coverDarkMC"));
  game().move(placeOf("_coverDarkMC") + rt::Point{0, -10});
  game().release();
  EXPECT_TRUE(star.visible()) << "the cloud moved, and covers nothing";
}

TEST_F(StarBox, AnOrderBoxIgnoresAPressThatWasOnItsWayWithTheLastOne) {
  put(rt::makeClip("BOX_STAR_PANEL"));
  for (char no : std::string("123456")) press(std::string("_panel") + no + "HitAreaMC");
  // Drops the sounds of the six presses up to here, so an entry made by the extra press would
  // stand out in the list below.
  game().takeSounds();
  // Showing the hit area again stands in for a press that was scheduled before it was hidden.
  box->child("_panel6HitAreaMC").show();
  press("_panel6HitAreaMC");
  wait(SECOND - 1);

  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_SWITCH_UP"));
}

TEST_F(StarBox, HeightTurnsBackAtTheTopAndIgnoresATapOnAMovingStar) {
  put(rt::makeClip("BOX_STAR_HEIGHT"));
  const rt::MovieClip& star = box->child("_parts1MC");
  std::vector<double> stops;
  for (int taps = 0; taps < 7; ++taps) {
    game().tap(placeOf("_parts1MC"));
    // This tap finds the star on its way and must not count, or the stops would differ.
    game().tap(placeOf("_parts1MC"));
    wait(SECOND);
    stops.push_back(star.y());
  }

  // Each tap moves the star by 90. It turns round at -210 and again at 60, the two ends of its
  // path.
  EXPECT_THAT(stops, ElementsAre(-30, -120, -210, -120, -30, 60, -30));
}

TEST_F(StarBox, CircleWaitsForTheLastTurnToEnd) {
  put(rt::makeClip("BOX_STAR_CIRCLE"));
  EXPECT_DOUBLE_EQ(box->child("_turntable1MC").rotation(), -144);
  for (char no : std::string("1223")) {
    press(std::string("_pushButton") + no + "HitAreaMC");
    wait(SECOND);
  }
  press("_pushButton1HitAreaMC");
  // Five steps into the turn of the first button, the last press arrives while that turn still
  // runs.
  wait(5);
  press("_pushButton2HitAreaMC");

  // Half a second for the last turn, then the usual second, less the step already spent.
  EXPECT_EQ(framesUntilOpen(), SECOND / 2 + SECOND - 1);
  EXPECT_NEAR(box->child("_turntable2MC").rotation(), 0, 1e-9);
}

TEST_F(StarBox, ZodiacsLanternBurnsForFiveSeconds) {
  put(rt::makeClip("BOX_STAR_ZODIAC"));
  press("_lightPushBtn");
  wait(SECOND - 1);
  EXPECT_FALSE(box->child("_light1MC").visible());
  wait();
  EXPECT_TRUE(box->child("_light1MC").visible());
  // One second has passed since the press, so four more make five; the button must still be hidden
  // one step before that.
  wait(4 * SECOND - 1);
  EXPECT_FALSE(box->child("_lightPushBtn").visible());
  wait();
  EXPECT_TRUE(box->child("_lightPushBtn").visible());
}

TEST_F(StarBox, HokutoParksItsFrameOffTheScreenBelowAndBeside) {
  put(rt::makeClip("BOX_STAR_HOKUTO"));
  const rt::MovieClip& frame = box->child("_selectPanelMC");
  EXPECT_EQ(frame.position(), (rt::Point{2000, 2000}));
  press("_hokutoPanel9MC");
  EXPECT_EQ(frame.position(), box->child("_hokutoPanel9MC").position());
  // A second press on the chosen panel drops the choice, which hides the frame and also parks it
  // again.
  press("_hokutoPanel9MC");
  EXPECT_FALSE(frame.visible());
  EXPECT_EQ(frame.position(), (rt::Point{2000, 2000}));
}

TEST_F(StarBox, HokutoLightsUpBeforeItOpensEvenIfAResetComesWithTheLastMove) {
  put(rt::makeClip("BOX_STAR_HOKUTO"));
  // The presses go in pairs, from and to: 9 to 1, 12 to 5 and so on. The eleventh only chooses 14,
  // and the press after the reset order finishes the sixth move.
  for (int cell : {9, 1, 12, 5, 16, 10, 15, 11, 13, 12, 14}) {
    press("_hokutoPanel" + std::to_string(cell) + "MC");
  }
  box->boxResetOrder();
  press("_hokutoPanel16MC");

  // The lighting up adds 10 frames between two whole seconds, and the reset that came along must
  // not cut it short.
  EXPECT_EQ(framesUntilOpen(), SECOND + 10 + SECOND);
  EXPECT_EQ(box->child<BasePanelMC>("_hokutoPanel1MC").getPanelNo(), 1);
  EXPECT_EQ(box->child("_ansMarkMC").alpha(), 1);
}

}  // namespace
