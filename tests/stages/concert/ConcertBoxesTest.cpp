// The timings and races of the CONCERT boxes, which their play scripts cannot pin to a frame.

#include "stages/BoxTest.h"

namespace {

class ConcertBox : public BoxTest {
 protected:
  void down(std::string_view name) { game().stage().pointerDown(placeOf(name)); }
  void up(std::string_view name) { game().stage().pointerUp(placeOf(name)); }
  // The release comes that many steps after the press.
  void hold(std::string_view name, int frames) {
    // The last wait gives the box a step in which to take the release.
    down(name);
    wait(frames);
    up(name);
    wait();
  }
  bool shows(std::string_view name) const { return box->child(name).visible(); }
};

constexpr std::string_view DO = "_whiteKey1HitAreaMC";
constexpr std::string_view RE = "_whiteKey2HitAreaMC";
constexpr std::string_view MI = "_whiteKey3HitAreaMC";

// The first note is a long one, so 23 steps fail and 24 pass. The second and third are short, so
// 24 still pass, while 25 fail and put out the dots already earned.
TEST_F(ConcertBox, PianoTakesExactlyASecondAsEitherLength) {
  put(rt::makeClip("BOX_CONCERT_PIANO"));
  hold(DO, SECOND - 1);
  EXPECT_FALSE(shows("_ansDot1MC"));
  hold(DO, SECOND);
  hold(RE, SECOND);
  EXPECT_TRUE(shows("_ansDot2MC"));
  hold(RE, SECOND + 1);
  EXPECT_FALSE(shows("_ansDot1MC"));
}

TEST_F(ConcertBox, PianoTimesNoKeyAfterItsLastNote) {
  put(rt::makeClip("BOX_CONCERT_PIANO"));
  for (auto [key, frames] :
       {std::pair{DO, SECOND}, {RE, 1}, {RE, 1}, {RE, SECOND}, {DO, SECOND}, {DO, 1}}) {
    hold(key, frames);
  }
  // MI is the last note. Its release and the press of DO fall between two steps, so a single step
  // takes both.
  down(MI);
  wait(SECOND);
  game().takeSounds();
  up(MI);
  down(DO);
  wait();

  EXPECT_THAT(game().takeSounds(), testing::ElementsAre("SE_BUTTON"));
  // The step that took the release is the first of the 24, which leaves 23.
  EXPECT_EQ(framesUntilOpen(), SECOND - 1);
}

TEST_F(ConcertBox, BasketCageFollowsItsHandleBetweenTheEndsOfTheRail) {
  put(rt::makeClip("BOX_CONCERT_BASKET"));
  const rt::MovieClip& cage = box->child("_slitMC");
  const auto dragBy = [this](double distance) {
    // Grabs the handle 20 pixels off its centre, so a cage that jumped to the finger would miss
    // the expected places.
    const rt::Point from = placeOf("_slitHandleMC") + rt::Point{20, 0};
    game().press(from);
    game().move(from + rt::Point{distance, -30});
    game().release();
  };
  dragBy(-100);
  // From 168, a drag of -100 gives 68; a further -300 would give -232 and stops at -168.
  EXPECT_EQ(cage.x(), 68);
  dragBy(-300);
  EXPECT_EQ(cage.x(), -168);
  box->boxResetOrder();
  wait();
  EXPECT_EQ(cage.x(), 168);
}

TEST_F(ConcertBox, DogDropsATurnThatBeginsInTheStepOfAReset) {
  put(rt::makeClip("BOX_CONCERT_DOG"));
  press("_button3MC");
  // press() leaves its release for the next step, which therefore meets the reset as well.
  box->boxResetOrder();
  wait(SECOND);
  EXPECT_EQ(box->child("_diskMC").rotation(), 0);
  EXPECT_TRUE(shows("_smallRotateAreaMC"));
}

TEST_F(ConcertBox, FoodchainTileRisesTurnsAndSettlesUnlessItIsReset) {
  put(rt::makeClip("BOX_CONCERT_FOODCHAIN"));
  const rt::MovieClip& tile = box->child("_panel33MC");
  const auto expectPose = [&tile](double scale, double rotation) {
    EXPECT_DOUBLE_EQ(tile.scaleX(), scale);
    EXPECT_NEAR(tile.rotation(), rotation, 1e-9);
  };
  hold("_panel33MC", 1);
  // Four steps of rising, then three of turning at 10 degrees each. Six more complete the 90
  // degrees, and four bring the scale back to 1.
  wait(4 + 3);
  expectPose(1.3, 30);
  wait(6 + 4);
  expectPose(1, 90);

  hold("_panel33MC", 1);
  wait(6);
  // Comes in mid-turn, and must also undo the quarter turn made before.
  box->boxResetOrder();
  wait(SECOND);
  expectPose(1, 0);
}

}  // namespace
