/*
 * Asks for three pairs of digits in a row, with ansNum counting those already answered. Taps turn
 * the dials, and the release of OK compares them with the entry for the next question. A right
 * pair slides the question clip on by one place, and the end of the third slide solves the box.
 */
#include <cmath>

#include "framework/display/MyMove.h"
#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

struct CandyPanelMC final : PicturePanelMC {
  CandyPanelMC()
      : PicturePanelMC({.key = "HALLOWEEN_CANDY_PANEL_", .min = 0, .max = 9, .reset = 0}) {}
};

// A sweet stall's till asks three prices in turn. Each is set on two dials and entered with OK.
class BOX_HALLOWEEN_CANDY final : public BOX_BASE {
 public:
  BOX_HALLOWEEN_CANDY() {
    art("_questionMaskMC");
    clickManager.addEventListenerDownUp(child("_okHitAreaMC"), latching(okButtonFlg, TOUCH_OK_DOWN),
                                        latching(okButtonFlg, TOUCH_OK_UP));
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    // Both latches are emptied in each step, and the dials turn before OK is judged, so a digit
    // tapped in the same step counts.
    const int ok = take(okButtonFlg);
    stepMovers();
    if (tapped) touchCheck();
    if (ok == TOUCH_OK_DOWN) {
      okBtnMC.hide();
      playSE("SE_SWITCH_DOWN");
    } else if (ok == TOUCH_OK_UP) {
      okBtnMC.show();
      playSE("SE_SWITCH_UP");
      ansCheck();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int PANEL_MAX = 2;
  static constexpr int ANS_STAGE_MAX = 3;
  static constexpr double QUESTION_MOVEMENT = 60;
  static constexpr int TOUCH_OK_DOWN = 1;
  static constexpr int TOUCH_OK_UP = 2;

  void touchCheck() {
    for (BasePanelMC& dial : PANEL_ARR) {
      if (!dial.hitTestBounds(touchPoint)) continue;
      playSE("SE_WOOD_TAP");
      dial.nextPanelNo();
    }
  }

  void ansCheck() {
    // After the third answer the index below would be 4, past the end of the table. During a slide
    // OK is ignored, so the next question cannot be answered before it is in place.
    if (ansNum == ANS_STAGE_MAX || questionMover.isMoving()) return;
    if (panelNumbers(PANEL_ARR) != ANSER_PANEL_NO_VECTOR[ansNum + 1]) {
      playSE("SE_FAILURE_BUBU");
      return;
    }
    ANS_STAGE_ARR[++ansNum].show();
    // Measured from the home position, not the present one, so the places stay exact: 60, 120 and
    // 180 above it.
    questionMover.moveSet(questionMC, questionMC.x(),
                          quwstionStandardPosY - ansNum * QUESTION_MOVEMENT, 0.5,
                          [this] { clearCheck(); });
    playSE("SE_LIGHT_UP");
  }

  void clearCheck() {
    // Runs at the end of every slide, but the first two leave questions open.
    if (ansNum < ANS_STAGE_MAX) return;
    playSE("SE_ANSER_REINFORC");
    solved();
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    for (BasePanelMC& dial : PANEL_ARR) dial.hide();
    hideAll(ANS_STAGE_ARR);
    okBtnMC.hide();
    questionMC.hide();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (BasePanelMC& dial : PANEL_ARR) dial.resetPanel();
    // Stopped before setY() below, or a running slide would carry the clip off again.
    stopMovers();
    okBtnMC.show();
    ansNum = 0;
    hideAll(ANS_STAGE_ARR);
    questionMC.setY(quwstionStandardPosY);
  }

  const Numbered<Numbered<int>> ANSER_PANEL_NO_VECTOR{{4, 0}, {7, 0}, {3, 1}};
  const Panels PANEL_ARR = numbered<BasePanelMC>("_panel{}MC", PANEL_MAX);
  const Clips ANS_STAGE_ARR = numbered("_ansNum{}MC", ANS_STAGE_MAX);
  rt::MovieClip& okBtnMC = art("_okBtnMC");
  rt::MovieClip& questionMC = art("_questionMC");
  MyMove& questionMover = makeMover();
  const double quwstionStandardPosY = std::trunc(questionMC.y());

  int okButtonFlg = 0;
  int ansNum = 0;  // The questions answered so far.
};

const rt::ClipClass<CandyPanelMC> panelClass;
const rt::ClipClass<BOX_HALLOWEEN_CANDY> boxClass;

}  // namespace
