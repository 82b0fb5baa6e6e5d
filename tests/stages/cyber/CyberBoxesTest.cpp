// The timings and races of the CYBER boxes, which their play scripts cannot pin to a frame.

#include "stages/BoxTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class CyberBox : public BoxTest {
 protected:
  void tapOn(std::string_view name, int times = 1) {
    while (times-- > 0) game().tap(placeOf(name));
  }
  // A whole tap that the next step will take.
  void beginTap(std::string_view name) {
    // The release stays pending, so a test can add a press or a reset that the same step will
    // meet.
    game().stage().pointerDown(placeOf(name));
    wait();
    game().stage().pointerUp(placeOf(name));
  }
  bool shows(std::string_view name) const { return box->child(name).visible(); }
};

TEST_F(CyberBox, MemoryEntersNoTenthColourAndChecksAtItsRelease) {
  put(rt::makeClip("BOX_CYBER_MEMORY"));
  const auto pink = "_pinkButtonHitAreaMC";
  const auto green = "_greenButtonHitAreaMC";
  // Eight whole taps; the press that follows enters the ninth colour but leaves its release open.
  for (const auto* button : {green, pink, pink, green, pink, green, green, green}) tapOn(button);
  press(pink);
  game().takeSounds();
  game().stage().pointerDown(placeOf(green));  // In one step with the ninth release.
  wait();

  EXPECT_THAT(game().takeSounds(), IsEmpty());
  // The step that checked the colours counts as the first of 24.
  EXPECT_EQ(framesUntilOpen(), SECOND - 1);
}

TEST_F(CyberBox, MemoryBlinksItsErrorForThreeSeconds) {
  put(rt::makeClip("BOX_CYBER_MEMORY"));
  tapOn("_pinkButtonHitAreaMC", 8);
  beginTap("_pinkButtonHitAreaMC");
  wait();

  std::vector<int> changes;
  for (int frame = 1; frame <= 80; ++frame) {
    // Read before the step, so that a change is booked under the frame that made it.
    const bool before = shows("_errorMC");
    wait();
    if (shows("_errorMC") != before) changes.push_back(frame);
    EXPECT_EQ(shows("_inputColorPanel9MC"), frame < 73) << frame;
  }
  // The error flips every 12 frames, six times in all. That is 72 frames or three seconds, and the
  // entered colours go in frame 73.
  EXPECT_THAT(changes, ElementsAre(1, 13, 25, 37, 49, 61));
}

TEST_F(CyberBox, CircuitDropsAResetThatComesWithTheSolvingTap) {
  put(rt::makeClip("BOX_CYBER_CIRCUIT"));
  for (const auto* tile : {"_panel1_2MC", "_panel2_2MC", "_panel3_4MC"}) tapOn(tile, 3);
  tapOn("_panel4_4MC", 2);
  beginTap("_panel3_2MC");
  // Ordered before the step that takes the last tap, so solving and reset compete in it. The
  // quarter turn that tap gave the tile must survive.
  box->boxResetOrder();
  wait();

  EXPECT_EQ(framesUntilOpen(), 80);
  EXPECT_EQ(box->child("_answerLineMC").alpha(), 1);
  EXPECT_EQ(box->child("_panel3_2MC").rotation(), 90);
}

TEST_F(CyberBox, HitKeepsAResetWaitingUntilTheStaticHasFaded) {
  put(rt::makeClip("BOX_CYBER_HIT"));
  beginTap("_knockHitAreaMC");
  wait();
  box->boxResetOrder();
  // The static loses 0.05 a step: 19 steps leave 0.05 and the 20th hides it. Only the step after
  // that takes the reset, which brings the static back in full.
  wait(19);
  EXPECT_NEAR(box->child("_sandStomeMC").alpha(), 0.05, 1e-9);
  wait();
  EXPECT_FALSE(shows("_sandStomeMC"));
  wait();
  EXPECT_TRUE(shows("_sandStomeMC"));
  EXPECT_EQ(box->child("_sandStomeMC").alpha(), 1);
}

TEST_F(CyberBox, HitSlidesItsKnobBetweenTheEndsOnlyWhenItIsHeld) {
  put(rt::makeClip("BOX_CYBER_HIT"));
  const rt::MovieClip& knob = box->child("_dummySlideMC");
  // Each drag begins where the last one left the knob. The first presses at 0 while the knob is at
  // -120, so it grabs nothing. The second grabs it 10 pixels off centre and moves it by 100, to
  // -20.
  const auto drag = [&](double from, double to) {
    game().press(ORIGIN + rt::Point{from, knob.y()});
    game().move(ORIGIN + rt::Point{to, knob.y()});
    game().release();
    return knob.x();
  };
  EXPECT_EQ(drag(0, 50), -120);
  EXPECT_EQ(drag(-110, -10), -20);
  EXPECT_EQ(drag(-20, 250), 120);
  EXPECT_EQ(drag(120, -250), -120);
}

TEST_F(CyberBox, MirrorHopsBothFacesAThirdOfACellEveryHalfSecond) {
  put(rt::makeClip("BOX_CYBER_MIRROR"));
  const rt::Point start = box->child("_face1MC").position();
  beginTap("_button2HitAreaMC");
  game().takeSounds();
  // The first of these 12 steps takes the release, and the first hop comes 12 steps later, in the
  // 13th. The others follow in the 25th and 37th, which makes three hops of 50 / 3 pixels.
  wait(SECOND / 2);
  EXPECT_EQ(box->child("_face1MC").position(), start);
  wait();
  EXPECT_NEAR(box->child("_face2MC").y(), start.y + 50.0 / 3, 1e-9);
  wait(SECOND);
  EXPECT_EQ(box->child("_face2MC").position(), (start + rt::Point{220, 50}));
  EXPECT_THAT(game().takeSounds(), Contains("SE_FACE_MOVE").Times(3));
}

TEST_F(CyberBox, MirrorRaisesAButtonThatLostItsReleaseAtTheNextReset) {
  put(rt::makeClip("BOX_CYBER_MIRROR"));
  beginTap("_button2HitAreaMC");
  tapOn("_button4HitAreaMC");  // Pressed in the step that starts the move.
  // Without this, the last check would pass even if the button had never gone down.
  ASSERT_FALSE(shows("_button4MC"));
  box->boxResetOrder();
  wait();
  EXPECT_TRUE(shows("_button4MC"));
}

}  // namespace
