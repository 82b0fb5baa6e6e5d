/*
 * Collects presses in the order they come and compares the whole list with the answer. A match
 * opens the box. A full list that differs starts a delayed reset, which empties it.
 */
#include "stages/families/OrderBox.h"

OrderBox::OrderBox(const Rules& rules)
    : BUTTON_ARR(arts(rules.button, rules.answer.size())),
      HIT_AREA_ARR(numbered(rules.hitArea, rules.answer.size())),
      ORDER_ANSER_NO_ARR(rules.answer) {
  latchPresses(HIT_AREA_ARR);
}

void OrderBox::play_loop() {
  const int pressed = take(buttonFlg);
  // Hiding a hit area does not withdraw a press that is already on its way.
  if (pressed != 0 && !allPressed()) {
    PUSH_ORDER_NO_ARR.add(pressed);
    BUTTON_ARR[pressed].hide();
    HIT_AREA_ARR[pressed].hide();
    playSE("SE_SWITCH_DOWN");

    // A shorter list never equals the answer, so this can only succeed on the last button.
    if (PUSH_ORDER_NO_ARR == ORDER_ANSER_NO_ARR) {
      solved();
    } else if (allPressed()) {
      startResetDelay(steps(1));
      return;
    }
  }
  BOX_BASE::play_loop();
}

void OrderBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  PUSH_ORDER_NO_ARR.clear();
  showAll(BUTTON_ARR);
  showAll(HIT_AREA_ARR);
  playResetSE();
}
