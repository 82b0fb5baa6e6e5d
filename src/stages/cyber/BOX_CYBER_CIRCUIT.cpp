#include "stages/families/QuarterTurnBox.h"

namespace {

// Tiles of wire between a battery and a bulb. The finished path lights up before the box opens.
class BOX_CYBER_CIRCUIT final : public QuarterTurnBox {
 public:
  BOX_CYBER_CIRCUIT()
      : QuarterTurnBox({.tile = "_panel{}_{}MC",
                        .columns = PANEL_ONE_LINE_MAX,
                        .sound = "SE_SWITCH_DOWN",
                        .answer = {ANY_TURN, 3, ANY_TURN, ANY_TURN,  //
                                   ANY_TURN, 3, ANY_TURN, ANY_TURN,  //
                                   ANY_TURN, 1, 0, 3,                //
                                   ANY_TURN, ANY_TURN, ANY_TURN, 2}}) {
    answerLineMC.hide();
    // The battery and the bulb lie under these two.
    child("_panel1_1MC").hide();
    child("_panel4_3MC").hide();
  }

  void play_loop() override {
    if (isLightingUp()) {
      take(buttonFlg);
      lightUp();
      return;
    }
    panelTouchCheck();
    // A reset that is waiting would undo the win and leave the box deaf. It is dropped later on.
    if (!isLightingUp()) BOX_BASE::play_loop();
  }

 private:
  static constexpr int PANEL_ONE_LINE_MAX = 4;
  static constexpr int STATUS_LIGHT_DELAY = 100;
  static constexpr int STATUS_LIGHT_UP = 101;
  static constexpr int STATUS_CLEAR_DELAY = 102;
  static constexpr int FADE_STEPS = 20;

  bool isLightingUp() const { return statusFlg >= STATUS_LIGHT_DELAY; }

  void solved() override {
    delayCnt = 0;
    setInputEnabled(false);
    changeSceneMode(STATUS_LIGHT_DELAY);
  }

  void lightUp() {
    if (statusFlg == STATUS_LIGHT_DELAY) {
      if (!countUp(delayCnt, steps(1))) return;
      answerLineMC.setAlpha(0);
      answerLineMC.show();
      playSE("SE_MAGIC_DISP");
      changeSceneMode(STATUS_LIGHT_UP);
    } else if (statusFlg == STATUS_LIGHT_UP) {
      answerLineMC.setAlpha((delayCnt + 1.0) / FADE_STEPS);
      if (countUp(delayCnt, FADE_STEPS)) changeSceneMode(STATUS_CLEAR_DELAY);
    } else if (++delayCnt >= steps(1) * 0.5) {
      BOX_BASE::solved();
      changeSceneMode(STATUS_TAIKI);
    }
  }

  rt::MovieClip& answerLineMC = art("_answerLineMC");
};

const rt::ClipClass<BOX_CYBER_CIRCUIT> boxClass;

}  // namespace
