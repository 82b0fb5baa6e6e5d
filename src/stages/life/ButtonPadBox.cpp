/*
 * Finds the button under a press anywhere in the box, hides it while it is held, and shows all the
 * buttons again on release.
 */
#include "stages/life/ButtonPadBox.h"

#include "framework/input/MyClickManager.h"

ButtonPadBox::ButtonPadBox(int buttonCount) : BUTTON_ARR(arts("_button{}MC", buttonCount)) {
  clickManager.addEventListenerDown(*this, latching(touchFlg, GAMEN_DOWN, touchPoint));
  clickManager.addEventListenerUP(*this, latching(touchFlg, GAMEN_UP));
  clickManager.addEventListenerOut(*this, latching(touchFlg, GAMEN_UP));
}

std::optional<int> ButtonPadBox::pressButton() {
  const auto no = firstHit(BUTTON_ARR, touchPoint);
  if (no) {
    BUTTON_ARR[*no].hide();
    touchedFlg = true;
  }
  return no;
}

bool ButtonPadBox::releaseButtons() {
  // Reading the flag also clears it, so a second release answers false.
  if (!std::exchange(touchedFlg, false)) return false;
  showAll(BUTTON_ARR);
  return true;
}

void ButtonPadBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  touchedFlg = false;
}
