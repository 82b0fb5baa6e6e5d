/*
 * Plays a guessing round in which one raised card at a time asks for a hidden panel. A tap in the
 * waiting state reveals a panel: the right one swaps the card for the next, and a wrong one stays
 * in view for a moment before the attempt starts over. gimicAnsNum ties it together, since the
 * raised card and the answer due are both number gimicAnsNum + 1. The status keeps taps out while
 * cards move or a mistake is shown.
 */
#include <cmath>

#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"

namespace {

// Cards rise from a pocket one at a time, and each shows a piece to be found in a blank jigsaw.
class BOX_LIFE_PUZZLE final : public BOX_BASE {
 public:
  BOX_LIFE_PUZZLE() {
    art("_pazzleShapeMC");
    hideAll(arts("_gimic{}MaskMC", GIMIC_MAX));
    latchBoxTaps();
  }

  void play_loop() override {
    // Taken in every state, so a tap during a slide is not saved up for later.
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    switch (statusFlg) {
      case STATUS_ANS_MOVE:
        stepMovers();
        if (!anyMoving()) changeSceneMode(STATUS_TAIKI);
        break;
      case STATUS_FAILURE_MOVE:
        if (countUp(delayCnt, steps(2))) failureProcess();
        break;
      case STATUS_OPEN_DELAY:
        stepMovers();
        // The box is solved only after the last card has sunk.
        if (!anyMoving()) {
          solved();
          changeSceneMode(STATUS_TAIKI);
        }
        return;
      default:
        if (tapped) touchCheck();
        // A reset order must not undo the last piece in the very step in which it is found.
        if (statusFlg == STATUS_OPEN_DELAY) return;
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STATUS_ANS_MOVE = 100;
  static constexpr int STATUS_FAILURE_MOVE = 101;
  static constexpr int STATUS_OPEN_DELAY = 102;
  static constexpr int PANEL_MAX = 9;
  static constexpr int GIMIC_MAX = 4;
  static constexpr double GIMIC_MOVEMENT = 100;

  void touchCheck() {
    for (int no : PANEL_ARR.numbers()) {
      // Panels already found are skipped, so tapping one again is not a mistake.
      if (!PANEL_ARR[no].visible() && PANEL_ARR[no].hitTestBounds(touchPoint)) return reveal(no);
    }
  }

  void reveal(int no) {
    PANEL_ARR[no].show();
    // With two pieces found the third answer is due, so only panel 9 is right.
    if (no != ANS_PANEL_NO_ARR[gimicAnsNum + 1]) {
      delayCnt = 0;
      playSE("SE_FAILURE");
      changeSceneMode(STATUS_FAILURE_MOVE);
      return;
    }

    playSE("SE_WOOD_TAP");
    slideCard(++gimicAnsNum, gimicMovePosMax);
    // After the fourth piece there is no card 5 to raise, so this case must come before the next
    // slide.
    if (gimicAnsNum == GIMIC_MAX) {
      setInputEnabled(false);
      changeSceneMode(STATUS_OPEN_DELAY);
    } else {
      slideCard(gimicAnsNum + 1, gimicMovePosMin);
      changeSceneMode(STATUS_ANS_MOVE);
    }
  }

  void failureProcess() {
    // With nothing found card 1 is still up and nothing needs to slide. Otherwise the raised card
    // is never card 1, so the two slides use different movers.
    if (gimicAnsNum > 0) {
      slideCard(gimicAnsNum + 1, gimicMovePosMax);
      slideCard(1, gimicMovePosMin);
    }
    gimicAnsNum = 0;
    hideAll(PANEL_ARR);
    playSE("SE_WOOD_TAP");
    changeSceneMode(STATUS_ANS_MOVE);
  }

  void slideCard(int no, double y) {
    GIMIC_MOVER_ARR[no].moveSet(GIMIC_ARR[no], GIMIC_ARR[no].x(), y, 0.5);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    stopMovers();
    for (rt::MovieClip& card : GIMIC_ARR) card.setY(gimicMovePosMax);
    GIMIC_ARR[1].setY(gimicMovePosMin);
    hideAll(PANEL_ARR);
    gimicAnsNum = 0;
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    hideAll(GIMIC_ARR);
  }

  const Numbered<int> ANS_PANEL_NO_ARR{6, 2, 9, 8};
  const Clips PANEL_ARR = arts("_panel{}MC", PANEL_MAX);  // Shown once they are tapped.
  const Clips GIMIC_ARR = arts("_gimic{}MC", GIMIC_MAX);
  const Movers GIMIC_MOVER_ARR = makeMovers(GIMIC_MAX);
  // Card 1 is drawn raised, so its height serves for all the cards. Y grows downwards, and the
  // larger value is the lowered place.
  const double gimicMovePosMin = std::trunc(GIMIC_ARR[1].y());
  const double gimicMovePosMax = gimicMovePosMin + GIMIC_MOVEMENT;

  int gimicAnsNum = 0;  // Pieces found in this attempt.
};

const rt::ClipClass<BOX_LIFE_PUZZLE> boxClass;

}  // namespace
