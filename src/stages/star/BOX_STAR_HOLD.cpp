#include <algorithm>

#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"

namespace {

// A countdown: hold the button while the lamps light, one a second, and let go after the last.
class BOX_STAR_HOLD final : public BOX_BASE {
 public:
  BOX_STAR_HOLD() {
    rt::MovieClip& hitArea = child("_pushButtonHitAreaMC");
    latchPresses(hitArea, BUTTON_PUSH_DOWN);
    clickManager.addEventListenerUP(hitArea, latching(buttonFlg, BUTTON_PUSH_UP));
    clickManager.addEventListenerOut(hitArea, latching(buttonFlg, BUTTON_PUSH_UP));
  }

  void play_loop() override {
    const int button = take(buttonFlg);
    if (buttonHoldFlg && countUp(lightUpCnt, LIGHT_UP_CNT_MAX)) lightNextLamp();
    if (button == BUTTON_PUSH_DOWN) press();
    if (button == BUTTON_PUSH_UP) release();
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_PUSH_DOWN = 1;
  static constexpr int BUTTON_PUSH_UP = 2;
  static constexpr int CIRCLE_MAX = 10;

  void press() {
    buttonHoldFlg = true;
    lightUpNum = 0;
    lightUpCnt = 0;
    pushBtn.hide();
    playSE("SE_LIGHT_UP");
    playSE("SE_SWITCH_DOWN");
    showLamps();
  }

  void release() {
    buttonHoldFlg = false;
    pushBtn.show();
    playSE("SE_SWITCH_UP");
    if (lightUpNum == CIRCLE_MAX) solved();
  }

  void lightNextLamp() {
    lightUpNum = std::min(lightUpNum + 1, CIRCLE_MAX);
    // The last lamp chimes only once, however long the finger stays.
    if (lightUpNum < CIRCLE_MAX || !std::exchange(lightMaxFlg, true)) playSE("SE_LIGHT_UP");
    showLamps();
  }

  void showLamps() {
    for (int no : CIRCLE_ARR.numbers()) CIRCLE_ARR[no].setVisible(no <= lightUpNum);
  }

  // A finger that is still down goes on counting.
  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    lightUpNum = 0;
    hideAll(CIRCLE_ARR);
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    pushBtn.hide();
  }

  rt::MovieClip& pushBtn = art("_pushBtn");
  const Clips CIRCLE_ARR = arts("_circle{}MC", CIRCLE_MAX + 1, 0);
  const int LIGHT_UP_CNT_MAX = steps(1);

  bool buttonHoldFlg = false;
  int lightUpCnt = 0;
  int lightUpNum = 0;  // The highest lit lamp.
  bool lightMaxFlg = false;
};

const rt::ClipClass<BOX_STAR_HOLD> boxClass;

}  // namespace
