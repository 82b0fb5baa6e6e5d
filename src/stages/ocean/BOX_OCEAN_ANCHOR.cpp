#include <algorithm>
#include <cmath>

#include "stages/BOX_BASE.h"
#include "stages/families/Sequence.h"

namespace {

// A ship's wheel between two anchors. Pulling one spins the wheel that way, and the fish that comes
// to rest at the top swims towards the anchor to pull next.
class BOX_OCEAN_ANCHOR final : public BOX_BASE {
 public:
  BOX_OCEAN_ANCHOR() {
    art("_anchorMaskMC").hide();
    holdAnchors();
    latchTaps(leftHitAreaMC, ANCHOR_TOUCH_LEFT);
    latchTaps(rightHitAreaMC, ANCHOR_TOUCH_RIGHT);
  }

  void play_loop() override {
    const int anchor = take(buttonFlg);
    if (anchorAnimFlg != 0) {
      spin();
    } else if (anchor != 0) {
      startSpin(anchor);
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int ANCHOR_TOUCH_LEFT = 1;
  static constexpr int ANCHOR_TOUCH_RIGHT = 2;
  static constexpr int LIGHT_MAX = 8;
  static constexpr int ANCHOR_ACCELERATION = 2;
  static constexpr int ANCHOR_SPEED_MAX = 20;  // Degrees a step.
  static constexpr double SPOKE_ANGLE = 360.0 / LIGHT_MAX;

  void startSpin(int anchor) {
    rt::MovieClip& clip = anchor == ANCHOR_TOUCH_LEFT ? leftAnimMC : rightAnimMC;
    // Only the anchor's own timeline: what is nested in it stays where the reset held it.
    clip.gotoAndPlay("ANIM_START");
    showHitAreas(false);
    anchorAnimFlg = anchor;
    anchorAnimCnt = 0;
    anchorAnimMax = clip.totalFrames();
    anchorAnimSpeed = 0;
    spinShare = turnToRest(anchor) / fullSpin(anchorAnimMax);
    playSE("SE_SROT");
  }

  // The degrees that a spin of that many steps turns at full share.
  static double fullSpin(int steps) {
    double degrees = 0;
    for (int step = 1; step <= steps; ++step) {
      degrees += std::min(step * ANCHOR_ACCELERATION, ANCHOR_SPEED_MAX);
    }
    return degrees;
  }

  // How far to turn that way so that the wheel glides to where it rests after a right entry,
  // rather than jumping there when the spin ends: the whole turns nearest a full spin.
  double turnToRest(int anchor) const {
    const double way = anchor == ANCHOR_TOUCH_LEFT ? -1 : 1;
    double degrees = std::fmod(
        way * (restingRotation(std::min(course.count() + 1, LIGHT_MAX)) - wheelMC.rotation()), 360);
    if (degrees < 0) degrees += 360;
    const double full = fullSpin(anchorAnimMax);
    degrees += 360 * std::max(0.0, std::round((full - degrees) / 360));
    return degrees > 0 ? degrees : full;
  }

  void spin() {
    anchorAnimSpeed = std::min(anchorAnimSpeed + ANCHOR_ACCELERATION, ANCHOR_SPEED_MAX);
    const double turn =
        (anchorAnimFlg == ANCHOR_TOUCH_LEFT ? -anchorAnimSpeed : anchorAnimSpeed) * spinShare;
    wheelMC.setRotation(wheelMC.rotation() + turn);
    if (!countUp(anchorAnimCnt, anchorAnimMax)) return;

    showHitAreas(true);
    inputClearCheck(take(anchorAnimFlg));
    settleWheel();
  }

  void inputClearCheck(int anchor) {
    const Sequence::Entry entry = course.enter(anchor);
    if (entry == Sequence::Entry::Wrong) {
      boxResetProcess();
      return;
    }
    LIGHT_ARR[LIGHT_UP_ODER_ARR[course.count()]].show();
    if (entry == Sequence::Entry::Last) solved();
  }

  // The spoke that is to be lit next comes to the top.
  void settleWheel() { wheelMC.setRotation(restingRotation(course.count())); }

  // Where the wheel rests after that many right entries.
  double restingRotation(int rightEntries) const {
    const int spoke = rightEntries == LIGHT_MAX ? 1 : LIGHT_UP_ODER_ARR[rightEntries + 1];
    return 360 - (spoke - 1) * SPOKE_ANGLE;
  }

  void showHitAreas(bool shown) {
    leftHitAreaMC.setVisible(shown);
    rightHitAreaMC.setVisible(shown);
  }

  void holdAnchors() {
    holdAt(leftAnimMC);
    holdAt(rightAnimMC);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    course.clear();
    anchorAnimFlg = 0;
    anchorAnimCnt = 0;
    holdAnchors();
    showHitAreas(true);
    hideAll(LIGHT_ARR);
    settleWheel();
  }

  const Numbered<int> ANSER_INPUT_ARR{1, 2, 2, 1, 2, 1, 2, 1};
  // Not simply round the rim, so that the answer cannot be read off the wheel at rest.
  const Numbered<int> LIGHT_UP_ODER_ARR{1, 2, 4, 3, 6, 5, 8, 7};
  rt::MovieClip& wheelMC = art("_shipsWheelMC");
  const Clips LIGHT_ARR = arts("_shipsWheelMC._light{}MC", LIGHT_MAX);
  rt::MovieClip& leftAnimMC = art("_anchorLeftAnimMC");
  rt::MovieClip& rightAnimMC = art("_anchorRightAnimMC");
  rt::MovieClip& leftHitAreaMC = child("_anchorLeftHitAreaMC");
  rt::MovieClip& rightHitAreaMC = child("_anchorRightHitAreaMC");

  Sequence course{ANSER_INPUT_ARR};
  int anchorAnimFlg = 0;  // The anchor whose spin is running, or 0.
  int anchorAnimCnt = 0;
  int anchorAnimMax = 0;
  int anchorAnimSpeed = 0;
  double spinShare = 1;  // Scales each step's turn, so that the spin ends where the wheel rests.
};

const rt::ClipClass<BOX_OCEAN_ANCHOR> boxClass;

}  // namespace
