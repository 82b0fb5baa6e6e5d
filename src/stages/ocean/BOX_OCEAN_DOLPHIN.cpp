#include <algorithm>
#include <optional>

#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"

namespace {

// A dolphin show. While the whistle is held three lamps rise and fall, one a second, and letting go
// calls for a leap of that height. The programme and the props lie behind two shutters.
class BOX_OCEAN_DOLPHIN final : public BOX_BASE {
 public:
  BOX_OCEAN_DOLPHIN() {
    clickManager.addEventListenerDown(*this, latching(touchFlg, GAMEN_DOWN, touchPoint));
    clickManager.addEventListenerMove(*this, [this](const rt::PointerEvent& event) {
      if (slideChatchFlg) latching(touchFlg, GAMEN_MOVE, movePoint)(event);
    });
    latchReleases(*this, touchFlg, GAMEN_UP);

    rt::MovieClip& hitArea = child("_pushButtonHitAreaMC");
    latchPresses(hitArea, BUTTON_PUSH_DOWN);
    latchReleases(hitArea, buttonFlg, BUTTON_PUSH_UP);
  }

  void play_loop() override {
    const int button = take(buttonFlg);
    const int touch = take(touchFlg);
    if (buttonHoldFlg) lightUpCntPlus();

    if (button == BUTTON_PUSH_DOWN) press();
    if (button == BUTTON_PUSH_UP) release();
    // The box hears the whistle's touches too, and they are not meant for a shutter.
    if (button != 0 || (touch == GAMEN_UP && slideChatchFlg)) {
      letCoverGo();
      return;
    }

    if (touch == GAMEN_DOWN) catchCover();
    if (touch == GAMEN_MOVE && slideChatchFlg) dragCover(*slideChatchFlg);
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_PUSH_DOWN = 1;
  static constexpr int BUTTON_PUSH_UP = 2;
  static constexpr int COVER_MAX = 2;
  static constexpr int INPUT_LAMP_MAX = 3;
  static constexpr int NUMBER_TIMES_MAX = 4;
  static constexpr double SLIDE_MIN_LIMIT = -95;

  enum class Counting { COUNT_UP, COUNT_DOWN };

  // Any release over the target, and a press that slides off it.
  void latchReleases(rt::MovieClip& target, int& latch, int code) {
    clickManager.addEventListenerUP(target, latching(latch, code));
    clickManager.addEventListenerOut(target, latching(latch, code));
  }

  void press() {
    buttonHoldFlg = true;
    restartCounter();
    pushBtn.hide();
    playSE("SE_LIGHT_UP");
  }

  // A wrong height costs nothing. A release that was latched before the win has no entry to meet.
  void release() {
    buttonHoldFlg = false;
    pushBtn.show();
    if (!ANSER_INPUT_ARR.has(inputNum) || inputWaitCnt != ANSER_INPUT_ARR[inputNum]) return;
    NUMBER_TIMES_ARR[inputNum].show();
    playSE("SE_SWITCH_DOWN");
    if (++inputNum > NUMBER_TIMES_MAX) solved();
  }

  void lightUpCntPlus() {
    if (!countUp(inputCnt, steps(1))) return;
    playSE("SE_LIGHT_UP");
    inputWaitCnt += inputUpDownFlg == Counting::COUNT_UP ? 1 : -1;
    if (inputWaitCnt == INPUT_LAMP_MAX) inputUpDownFlg = Counting::COUNT_DOWN;
    if (inputWaitCnt == 0) inputUpDownFlg = Counting::COUNT_UP;
    for (int no : INPUT_LAMP_ARR.numbers()) INPUT_LAMP_ARR[no].setVisible(no <= inputWaitCnt);
  }

  void restartCounter() {
    inputCnt = 0;
    inputWaitCnt = 0;
    inputUpDownFlg = Counting::COUNT_UP;
    hideAll(INPUT_LAMP_ARR);
  }

  void catchCover() {
    for (int no : COVER_ARR.numbers()) {
      if (COVER_ARR[no].hitTestBounds(touchPoint)) slideChatchFlg = no;
    }
  }

  void dragCover(int no) {
    const double y = COVER_STANDARD_Y[no] + movePoint.y - touchPoint.y;
    COVER_ARR[no].setY(std::clamp(y, SLIDE_MIN_LIMIT, SLIDE_MAX_LIMIT));
  }

  void letCoverGo() {
    if (const auto no = std::exchange(slideChatchFlg, std::nullopt)) {
      COVER_STANDARD_Y[*no] = COVER_ARR[*no].y();
    }
  }

  // A finger that is still down goes on holding the whistle, or its shutter.
  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    restartCounter();
    inputNum = 1;
    hideAll(NUMBER_TIMES_ARR);
    for (int no : COVER_ARR.numbers()) {
      COVER_ARR[no].setY(SLIDE_MAX_LIMIT);
      COVER_STANDARD_Y[no] = SLIDE_MAX_LIMIT;
    }
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    hideAll(COVER_ARR);
    hideAll(INPUT_LAMP_ARR);
    hideAll(NUMBER_TIMES_ARR);
  }

  const Numbered<int> ANSER_INPUT_ARR{1, 3, 3, 2};
  rt::MovieClip& pushBtn = child("_pushBtn");
  const Clips COVER_ARR = arts("_cover{}MC", COVER_MAX);
  const Clips INPUT_LAMP_ARR = arts("_inputLamp{}MC", INPUT_LAMP_MAX);
  const Clips NUMBER_TIMES_ARR = arts("_numberTimes{}MC", NUMBER_TIMES_MAX);
  const double SLIDE_MAX_LIMIT = COVER_ARR[1].y();

  bool buttonHoldFlg = false;
  int inputCnt = 0;      // Steps since the lamps last changed.
  int inputWaitCnt = 0;  // How many lamps are lit.
  Counting inputUpDownFlg = Counting::COUNT_UP;
  int inputNum = 1;  // The entry that is due.

  std::optional<int> slideChatchFlg;  // The shutter that is being dragged.
  // Where each shutter was last let go.
  Numbered<double> COVER_STANDARD_Y = Numbered<double>::filled(COVER_MAX, SLIDE_MAX_LIMIT);
};

const rt::ClipClass<BOX_OCEAN_DOLPHIN> boxClass;

}  // namespace
