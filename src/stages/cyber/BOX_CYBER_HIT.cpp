/*
 * Counts knocks down to zero behind a screen of static. The input listeners only latch codes and
 * points, and play_loop takes them once a frame and hands them to the knock, the decoys and the
 * slider. A reset brings the static back and refills the count; the first knock after it starts
 * the fade, and the knocks after the fade are counted. The decoys share the latches but never
 * touch the count.
 */
#include <algorithm>
#include <cmath>

#include "framework/display/McUtil.h"
#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

struct HitPanelMC final : PicturePanelMC {
  HitPanelMC() : PicturePanelMC({.key = "CYBER_HIT_PANEL_", .min = 0, .max = 9, .reset = 0}) {}
};

// An old television that only thumping mends. Its buttons, dials and slider are decoys, and stay
// as they were left through a reset.
class BOX_CYBER_HIT final : public BOX_BASE {
 public:
  BOX_CYBER_HIT() {
    art("_liquidCrystalMC");
    dummyButton4MalfunctionMC.hide();
    for (rt::MovieClip& dial : DUMMY_DIAL_ARR) dial.gotoAndStop("ANIM_START");

    latchTaps(child("_knockHitAreaMC"), BUTTON_KNOCK);
    latchPushes(DUMMY_BUTTON_HIT_AREA_ARR, buttonUpFlg);
    latchPushes(DUMMY_DIAL_HIT_AREA_ARR, buttonUpFlg);
    clickManager.addEventListenerDown(*this, latching(touchFlg, GAMEN_DOWN, touchPoint));
    // Moves are latched only while the knob is held, so a pointer that wanders elsewhere does not
    // drag it.
    clickManager.addEventListenerMove(*this, [this](const rt::PointerEvent& event) {
      if (slideChatchFlg) latching(touchFlg, GAMEN_MOVE, movePoint)(event);
    });
    clickManager.addEventListenerUP(*this, latching(touchFlg, GAMEN_UP));
  }

  void play_loop() override {
    // The latches are emptied before the early return, so whatever is pressed or knocked during
    // the fade is dropped instead of acting once it ends.
    const int pressed = take(buttonDownFlg);
    const int released = take(buttonUpFlg);
    const int touch = take(touchFlg);
    const int tapped = take(buttonFlg);
    if (knockModeFlg == KnockMode::Disappear) {
      fadeStatic();
      return;
    }

    // The dials arrive through the same latch with codes from 100 up, which this test keeps out,
    // as it does the 0 of a frame without a press.
    if (DUMMY_BUTTON_ARR.has(pressed)) {
      playSE("SE_SWITCH_DOWN");
      DUMMY_BUTTON_ARR[pressed].hide();
    }
    releaseDecoy(released);
    slideKnob(touch);
    if (tapped == BUTTON_KNOCK) knock();
    BOX_BASE::play_loop();
  }

 private:
  // Before the first reset, behind the static, while that fades, and counting.
  enum class KnockMode { None, SandStome, Disappear, Permit };

  static constexpr int BUTTON_KNOCK = 1;
  static constexpr int KNOCK_MAX = 30;
  static constexpr int DUMMY_BUTTON_MAX = 4;
  static constexpr int DUMMY_DIAL_MAX = 2;
  static constexpr int DIAL_DOWN_DUMMY_1 = 100;  // The dials share the buttons' latches.
  static constexpr int FADE_STEPS = 20;

  void knock() {
    if (knockModeFlg == KnockMode::None) return;
    if (knockModeFlg == KnockMode::SandStome) {
      // This knock only clears the static and is not counted, so a box fresh from a reset takes 1
      // + 30 knocks.
      knockModeFlg = KnockMode::Disappear;
    } else {
      // A knock that was on its way with the last one finds nothing left to count.
      knockCnt = std::max(knockCnt - 1, 0);
      numberChangeProcess();
    }
    playSE("SE_KNOCK");
  }

  void fadeStatic() {
    if (countUp(delayCnt, FADE_STEPS)) {
      sandStomeMC.hide();
      McUtil::stopAllClips(sandStomeMC);
      knockModeFlg = KnockMode::Permit;
    }
    // A count of 5 gives 1 - 5 / 20 = 0.75. Without the cast the division would be between
    // integers, and the static would stay opaque until the count reached 20.
    sandStomeMC.setAlpha(1 - static_cast<double>(delayCnt) / FADE_STEPS);
  }

  void numberChangeProcess() {
    // 30 shows as 3 and 0. At 9 the tens panel is hidden and the ones panel moves to x 0.
    const bool twoDigits = knockCnt > 9;
    tenthPlaceMC.changePanelNo(knockCnt / 10);
    tenthPlaceMC.setVisible(twoDigits);
    firstPlaceMC.changePanelNo(knockCnt % 10);
    firstPlaceMC.setX(twoDigits ? numberPanelFirstPosX : 0);
    if (knockCnt == 0) solved();
  }

  void releaseDecoy(int code) {
    // Button 4 has to be tested before the general case, which would bring its normal picture
    // back. With its hit area hidden it breaks only once, and a reset does not repair it.
    if (code == DUMMY_BUTTON_MAX) {
      playSE("SE_POYON");
      dummyButton4MalfunctionMC.show();
      DUMMY_BUTTON_HIT_AREA_ARR[code].hide();
    } else if (DUMMY_BUTTON_ARR.has(code)) {
      playSE("SE_SWITCH_UP");
      DUMMY_BUTTON_ARR[code].show();
    } else if (DUMMY_DIAL_ARR.has(code)) {
      // Each dial turns once, as its hit area goes away with the first release.
      DUMMY_DIAL_HIT_AREA_ARR[code].hide();
      DUMMY_DIAL_ARR[code].gotoAndPlay("ANIM_START");
    }
  }

  void slideKnob(int touch) {
    if (touch == GAMEN_DOWN && dummySlideMC.hitTestBounds(touchPoint)) {
      slideChatchFlg = true;
    } else if (touch == GAMEN_MOVE) {
      // The knob moves by the pointer's distance from where it was pressed, so it does not jump to
      // the pointer. A press at x 100 dragged to 130 puts it 30 right of its last resting place,
      // within the limits.
      const double x = slideStandardX + movePoint.x - touchPoint.x;
      dummySlideMC.setX(std::clamp(x, SLIDE_MIN_LIMIT, SLIDE_MAX_LIMIT));
    } else if (touch == GAMEN_UP && std::exchange(slideChatchFlg, false)) {
      slideStandardX = dummySlideMC.x();
    }
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    knockModeFlg = KnockMode::SandStome;
    // The count has to be refilled before the numbers are redrawn, because redrawing at 0 solves
    // the box.
    knockCnt = KNOCK_MAX;
    numberChangeProcess();
    sandStomeMC.show();
    McUtil::playAllClips(sandStomeMC);
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    playSE("SE_ANSER_REINFORC");
  }

  rt::MovieClip& sandStomeMC = art("_sandStomeMC");
  BasePanelMC& tenthPlaceMC = child<BasePanelMC>("_numberPanelTenthPlaceMC");
  BasePanelMC& firstPlaceMC = child<BasePanelMC>("_numberPanelFirstPlaceMC");
  // Read at construction, before the first redraw can move the panel, so that the place beside the
  // tens digit is not lost.
  const double numberPanelFirstPosX = std::trunc(firstPlaceMC.x());

  const Clips DUMMY_BUTTON_ARR = arts("_dummyButton{}MC", DUMMY_BUTTON_MAX);
  const Clips DUMMY_BUTTON_HIT_AREA_ARR = numbered("_dummyButton{}HitAreaMC", DUMMY_BUTTON_MAX);
  rt::MovieClip& dummyButton4MalfunctionMC = art("_dummyButton4MalfunctionMC");
  const Clips DUMMY_DIAL_ARR = arts("_dummyDial{}MC", DUMMY_DIAL_MAX).from(DIAL_DOWN_DUMMY_1);
  const Clips DUMMY_DIAL_HIT_AREA_ARR =
      numbered("_dummyDial{}HitAreaMC", DUMMY_DIAL_MAX).from(DIAL_DOWN_DUMMY_1);
  rt::MovieClip& dummySlideMC = art("_dummySlideMC");
  // The knob is drawn at its left end, and the right end is the same distance beyond x 0. It has
  // to be drawn at a negative x, or the limits passed to std::clamp would be the wrong way round.
  const double SLIDE_MIN_LIMIT = dummySlideMC.x();
  const double SLIDE_MAX_LIMIT = -SLIDE_MIN_LIMIT;

  KnockMode knockModeFlg = KnockMode::None;
  int knockCnt = KNOCK_MAX;
  bool slideChatchFlg = false;
  double slideStandardX = SLIDE_MIN_LIMIT;  // Where the knob was last let go.
};

const rt::ClipClass<HitPanelMC> panelClass;
const rt::ClipClass<BOX_CYBER_HIT> boxClass;

}  // namespace
