/*
 * Solves the box on the first press of its single button, which stays hidden from then on, as
 * nothing here shows it again.
 */
#include "stages/BOX_BASE.h"

namespace {

// One button, and nothing to get wrong.
class BOX_STAR_PUSH final : public BOX_BASE {
 public:
  BOX_STAR_PUSH() { latchPresses(child("_pushButtonHitAreaMC"), BUTTON_PUSH); }

  void play_loop() override {
    if (take(buttonFlg) == BUTTON_PUSH) {
      playSE("SE_SWITCH_DOWN");
      pushBtn.hide();
      solved();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_PUSH = 1;

  rt::MovieClip& pushBtn = art("_pushBtn");
};

const rt::ClipClass<BOX_STAR_PUSH> boxClass;

}  // namespace
