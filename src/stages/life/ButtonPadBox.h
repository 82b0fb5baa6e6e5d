#pragma once

#include "stages/BOX_BASE.h"

// Buttons without hit areas. The box takes every press and looks for the button under it, which is
// hidden until the finger lifts or leaves the box. Press and release share `touchFlg`, so a press
// that ends before the next step is lost.
class ButtonPadBox : public BOX_BASE {
 protected:
  explicit ButtonPadBox(int buttonCount);

  // Answers the button under `touchPoint`, which is then held down.
  std::optional<int> pressButton();
  // Answers whether any was held down.
  bool releaseButtons();
  void boxResetProcess() override;

  const Clips BUTTON_ARR;

 private:
  bool touchedFlg = false;
};
