// The timings and races of the SEASONS boxes, which their play scripts cannot pin to a frame.

#include "stages/BoxTest.h"

namespace {

class SeasonsBox : public BoxTest {
 protected:
  static std::string button(char no) { return std::string("_pushButton") + no + "HitAreaMC"; }
  bool shown(std::string_view name) const { return box->child(name).visible(); }

  void push(std::string_view buttons) {
    for (char no : buttons) game().tap(placeOf(button(no)));
  }
  // Both events reach the box in a single step, unlike the taps of push.
  void tapWithinOneFrame(std::string_view name) {
    game().stage().pointerDown(placeOf(name));
    game().stage().pointerUp(placeOf(name));
    wait();
  }
};

TEST_F(SeasonsBox, SidareMakesNoEntryAfterTheSixth) {
  put(rt::makeClip("BOX_SEASONS_SIDARE"));
  // Five of the six entries; the sixth, a 2, is completed by the release below.
  push("21112");
  game().press(placeOf(button('2')));
  // The next press is on its way with the winning release, and ends as a slide-off.
  game().stage().pointerUp(placeOf(button('2')));
  game().stage().pointerDown(placeOf(button('1')));
  wait();
  // A hidden button picture means that the button is held down, so the late press did arrive.
  // Ending it off the button must raise it again without making a seventh entry.
  ASSERT_FALSE(shown("_pushBtn1MC"));
  game().move(ORIGIN);
  game().release();

  EXPECT_TRUE(shown("_pushBtn1MC"));
  EXPECT_GT(framesUntilOpen(), 0);
}

TEST_F(SeasonsBox, HotaruPlaysItsOrderBackOneASecond) {
  put(rt::makeClip("BOX_SEASONS_HOTARU"));
  press("_hintHitAreaMC");
  wait(SECOND / 4);
  for (char no : std::string("24687351")) {
    const std::string firefly = std::string("_pushBtn") + no + "MC";
    // Each firefly is checked one step early and then on time, so the playback cannot drift over
    // the eight of them.
    wait(SECOND - 1);
    EXPECT_FALSE(shown(firefly)) << firefly;
    wait();
    EXPECT_TRUE(shown(firefly)) << firefly;
  }
  wait(SECOND - 1);
  EXPECT_FALSE(shown("_hintBtn"));
  // Throws away the sounds of the playback, so that the next list holds only those of the last
  // step.
  game().takeSounds();
  wait();
  EXPECT_TRUE(shown("_hintBtn"));
  EXPECT_THAT(game().takeSounds(), testing::ElementsAre("SE_SWITCH_UP"));
}

TEST_F(SeasonsBox, AsagaoLosesAReleaseThatComesWithItsPress) {
  put(rt::makeClip("BOX_SEASONS_ASAGAO"));
  tapWithinOneFrame(button('1'));
  wait(2);
  // The button stays down because its release was lost, but the press has already turned the
  // panel.
  EXPECT_FALSE(shown("_pushBtn1MC"));
  EXPECT_EQ(box->child<BasePanelMC>("_panel1MC").getPanelNo(), 3);

  push("1");
  EXPECT_EQ(box->child<BasePanelMC>("_panel2MC").getPanelNo(), 3) << "it turns clockwise";
}

TEST_F(SeasonsBox, KumikiJudgesAReleaseAfterThePressThatComesWithIt) {
  put(rt::makeClip("BOX_SEASONS_KUMIKI"));
  push("23");
  tapWithinOneFrame(button('4'));
  // If the release were judged first, only 2 and 3 would be in and the box would stay shut.
  EXPECT_EQ(framesUntilOpen(), SECOND - 1);
}

TEST_F(SeasonsBox, CrystalShowsAWrongPairForOneSecond) {
  put(rt::makeClip("BOX_SEASONS_CRYSTAL"));
  tapWithinOneFrame("_pushPanel1HitAreaMC");
  tapWithinOneFrame("_pushPanel2HitAreaMC");
  // Counted from the step that acted on the second tap: the pair is still up one step before the
  // second ends.
  wait(SECOND - 1);
  EXPECT_TRUE(shown("_panel2MC"));
  wait();
  EXPECT_FALSE(shown("_panel2MC"));
}

TEST_F(SeasonsBox, HanukeKeepsAKnobCaughtUntilAReleaseOverTheBox) {
  put(rt::makeClip("BOX_SEASONS_HANUKE"));
  game().press(placeOf("_button1HitAreaMC"));
  // This point is off the box, so the release goes unseen and the knob stays caught. The tap on 4
  // then sets it down there, and the tap on 7 must not move it.
  game().move(ORIGIN + rt::Point{-176, 520});
  game().release();
  game().tap(placeOf("_button4HitAreaMC"));
  game().tap(placeOf("_button7HitAreaMC"));
  EXPECT_EQ(box->child("_piece1MC").x(), box->child("_button4HitAreaMC").x());
}

}  // namespace
