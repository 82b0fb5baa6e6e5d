/*
 * Plays back a fixed order of lights on request and checks the player's presses against it.
 * play_loop() gives a running hint precedence, so presses taken meanwhile are dropped. Otherwise a
 * firefly's press lights it and enters it in the sequence, where a wrong entry resets the box and
 * the last one solves it. boxResetProcess() also serves to begin and end the hint.
 */
#include "stages/BOX_BASE.h"
#include "stages/families/Sequence.h"

namespace {

// Eight fireflies. A lantern lights them one by one, and they wait for the order to be repeated.
class BOX_SEASONS_HOTARU final : public BOX_BASE {
 public:
  BOX_SEASONS_HOTARU() {
    latchPresses(HIT_AREA_ARR);
    latchPresses(child("_hintHitAreaMC"), BUTTON_HINT);
  }

  void play_loop() override {
    const int pressed = take(buttonFlg);
    if (hintAnimFlg != Hint::HINT_END) {
      stepHint();
    } else if (pressed == BUTTON_HINT) {
      startHint();
    } else if (pressed != 0) {
      light(pressed);
      // Each firefly occurs once in the order, so it stays out of reach until the next reset.
      HIT_AREA_ARR[pressed].hide();
      clearCheck(pressed);
    }
    BOX_BASE::play_loop();
  }

 private:
  enum class Hint { HINT_END, HINT_DELAY, HINT_CNT_UP, HINT_END_DELAY };

  static constexpr int BUTTON_MAX = 8;
  static constexpr int BUTTON_HINT = 100;

  void light(int no) {
    LIGHT_ARR[no].show();
    playSE("SE_LIGHT_UP");
  }

  void clearCheck(int no) {
    switch (sequence.enter(no)) {
      case Sequence::Entry::Wrong: return boxResetProcess();
      case Sequence::Entry::Last: return solved();
      default: return;
    }
  }

  void startHint() {
    // Has to come first, since the reset shows the lantern and sets HINT_END, which would cancel
    // the hint.
    boxResetProcess();
    hintBtn.hide();
    hintAnimFlg = Hint::HINT_DELAY;
    playSE("SE_SWITCH_DOWN");
  }

  void stepHint() {
    // One counter times every phase: a quarter of a second, then one second before each of the
    // eight lights, and one more before they go out. The first firefly, number 2, thus lights
    // after about 1.25 seconds.
    if (!countUp(hintAnimCnt, steps(hintAnimFlg == Hint::HINT_DELAY ? 0.25 : 1))) return;
    if (hintAnimFlg == Hint::HINT_DELAY) {
      hintAnimFlg = Hint::HINT_CNT_UP;
    } else if (hintAnimFlg == Hint::HINT_CNT_UP) {
      light(ANSER_ORDER_ARR[++hintLitNum]);
      if (hintLitNum == BUTTON_MAX) hintAnimFlg = Hint::HINT_END_DELAY;
    } else {
      boxResetProcess();
      playSE("SE_SWITCH_UP");
    }
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    sequence.clear();
    hintAnimFlg = Hint::HINT_END;
    hintAnimCnt = 0;
    hintLitNum = 0;
    hintBtn.show();
    hideAll(LIGHT_ARR);
    showAll(HIT_AREA_ARR);
  }

  const Numbered<int> ANSER_ORDER_ARR{2, 4, 6, 8, 7, 3, 5, 1};
  const Clips LIGHT_ARR = arts("_pushBtn{}MC", BUTTON_MAX);
  const Clips HIT_AREA_ARR = numbered("_pushButton{}HitAreaMC", BUTTON_MAX);
  rt::MovieClip& hintBtn = art("_hintBtn");

  Sequence sequence{ANSER_ORDER_ARR};
  Hint hintAnimFlg = Hint::HINT_END;
  int hintAnimCnt = 0;
  int hintLitNum = 0;
};

const rt::ClipClass<BOX_SEASONS_HOTARU> boxClass;

}  // namespace
