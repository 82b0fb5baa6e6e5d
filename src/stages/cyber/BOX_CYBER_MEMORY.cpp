/*
 * Plays a strip of colours and compares nine button presses with it. statusFlg decides who gets a
 * frame: the running strip, the error display or, in its other states, the buttons. A press fills
 * the next socket, and the release that follows checks the row once it is full. A wrong row goes
 * through the two error states and ends in a reset, which empties the sockets.
 */
#include <cmath>

#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

// A socket of the row. Its number is its colour, and it is empty while it is hidden.
struct MemoryPanelMC final : PicturePanelMC {
  MemoryPanelMC() : PicturePanelMC({.key = "CYBER_MEMORY_PANEL_"}) {}

  // A reset empties a socket by hiding it, so giving it a colour has to show it again.
  void changePanelNo(int no) override {
    show();
    PicturePanelMC::changePanelNo(no);
  }
};

// A tape runs nine colours past a window, and two buttons repeat them.
class BOX_CYBER_MEMORY final : public BOX_BASE {
 public:
  BOX_CYBER_MEMORY() {
    latchPushes(HIT_AREA_ARR, buttonUpFlg);
    latchTaps(startHitAreaMC, BUTTON_START);
    errorMC.hide();
  }

  void play_loop() override {
    // All three latches are emptied in every state, so presses made while the strip runs or the
    // error blinks are dropped and do not act afterwards.
    const int pressed = take(buttonDownFlg);
    const int released = take(buttonUpFlg);
    const int tapped = take(buttonFlg);
    switch (statusFlg) {
      case STATUS_INSTANT_MEMORRY: runStrip(); break;
      case STATUS_ERROR_DELAY: raiseError(); break;
      case STATUS_ERROR: blinkError(); break;
      default:
        if (pressed != 0) inputProcess(pressed);
        if (released != 0) clearCheck();
        if (tapped == BUTTON_START) startStrip();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_PINK = 1;
  static constexpr int BUTTON_GREEN = 2;
  static constexpr int BUTTON_START = 100;
  static constexpr int STATUS_INSTANT_MEMORRY = 100;
  static constexpr int STATUS_ERROR_DELAY = 101;
  static constexpr int STATUS_ERROR = 102;
  static constexpr int INPUT_MAX = 9;
  static constexpr double SCROLL_LENGTH = 1100;

  // The order matters: pink is number 1 and green number 2, matching BUTTON_PINK and BUTTON_GREEN,
  // which are used both as indexes here and as colours in the sockets.
  static Clips byColor(rt::MovieClip& pink, rt::MovieClip& green) {
    Clips clips;
    clips.add(pink);
    clips.add(green);
    return clips;
  }

  void inputProcess(int color) {
    BUTTON_ARR[color].hide();
    // A full row may still be waiting for its check, which this press's release will run.
    if (inputNum == INPUT_MAX) return;
    INPUT_PANEL_ARR[++inputNum].changePanelNo(color);
    playSE("SE_LIGHT_UP");
  }

  void clearCheck() {
    // Both buttons are shown again, whichever was released.
    showAll(BUTTON_ARR);
    if (inputNum < INPUT_MAX) return;
    if (panelNumbers(INPUT_PANEL_ARR) == ANS_INPUT_ARR) {
      solved();
    } else {
      changeSceneMode(STATUS_ERROR_DELAY);
      playSE("SE_FAILURE");
    }
  }

  // The row is left alone, so the strip can be watched again halfway through and the input goes on
  // from the same socket.
  void startStrip() {
    setButtonsVisible(false);
    scrollCntCnt = 0;
    scrollPanelMC.setX(scrollPanelInitialPosX);
    changeSceneMode(STATUS_INSTANT_MEMORRY);
    playSE("SE_LIGHT_UP");
  }

  void runStrip() {
    // Each step moves SCROLL_LENGTH / scrollCntMax, so the strip has covered the full 1100 when
    // the count runs out.
    scrollPanelMC.setX(scrollPanelMC.x() - scrollPanelSpeed);
    if (!countUp(scrollCntCnt, scrollCntMax)) return;
    setButtonsVisible(true);
    changeSceneMode(STATUS_TAIKI);
  }

  void raiseError() {
    changeSceneMode(STATUS_ERROR);
    delayCnt = 0;
    startMC.hide();
    errorMC.show();
  }

  void blinkError() {
    // The sign flips every steps(0.5) frames until steps(3) have passed, when the reset hides it
    // and brings the start button back.
    if (++delayCnt % steps(0.5) == 0) errorMC.setVisible(!errorMC.visible());
    if (delayCnt >= steps(3)) boxResetProcess();
  }

  void setButtonsVisible(bool shown) {
    for (int color : BUTTON_ARR.numbers()) {
      BUTTON_ARR[color].setVisible(shown);
      // The hit areas go with the pictures, so an invisible button cannot be pressed.
      HIT_AREA_ARR[color].setVisible(shown);
    }
    startMC.setVisible(shown);
    startHitAreaMC.setVisible(shown);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    setButtonsVisible(true);
    errorMC.hide();
    scrollPanelMC.setX(scrollPanelInitialPosX);
    inputNum = 0;
    for (BasePanelMC& socket : INPUT_PANEL_ARR) socket.hide();
  }

  const Numbered<int> ANS_INPUT_ARR{BUTTON_GREEN, BUTTON_PINK,  BUTTON_PINK,   //
                                    BUTTON_GREEN, BUTTON_PINK,  BUTTON_GREEN,  //
                                    BUTTON_GREEN, BUTTON_GREEN, BUTTON_PINK};
  const Panels INPUT_PANEL_ARR = numbered<BasePanelMC>("_inputColorPanel{}MC", INPUT_MAX);
  const Clips BUTTON_ARR = byColor(art("_pinkButtonMC"), art("_greenButtonMC"));
  const Clips HIT_AREA_ARR = byColor(child("_pinkButtonHitAreaMC"), child("_greenButtonHitAreaMC"));
  rt::MovieClip& startMC = art("_startMC");
  rt::MovieClip& startHitAreaMC = child("_startHitAreaMC");
  rt::MovieClip& errorMC = art("_errorMC");
  rt::MovieClip& scrollPanelMC = art("_scrollPanelMC");
  const double scrollPanelInitialPosX = std::trunc(scrollPanelMC.x());
  // This has to stay above scrollPanelSpeed, since members are initialised in the order of their
  // declaration and the speed divides by it.
  const int scrollCntMax = steps(5);
  const double scrollPanelSpeed = SCROLL_LENGTH / scrollCntMax;

  int scrollCntCnt = 0;
  int inputNum = 0;
};

const rt::ClipClass<MemoryPanelMC> panelClass;
const rt::ClipClass<BOX_CYBER_MEMORY> boxClass;

}  // namespace
