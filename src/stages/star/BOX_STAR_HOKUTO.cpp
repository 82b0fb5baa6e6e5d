#include "stages/families/SwapBox.h"

namespace {

struct HokutoPanelMC final : PicturePanelMC {
  // Unlike other panels, a cell of the sky is its own hit area.
  HokutoPanelMC() : PicturePanelMC({.key = "STAR_HOKUTO_PANEL_"}) { setPointerEnabled(true); }
};

// Seven stars on sixteen cells, to be joined into the Big Dipper, which then lights up.
class BOX_STAR_HOKUTO final : public SwapBox {
 public:
  BOX_STAR_HOKUTO()
      : SwapBox({.panel = "_hokutoPanel{}MC",
                 .marker = "_selectPanelMC",
                 .markerParkedY = 2000,
                 .sounds = {.select = "SE_LIGHT_UP",
                            .unselect = "SE_SWITCH_DOWN",
                            .exchange = "SE_SWITCH_DOWN"},
                 .start = {0, 0, 0, 0,  //
                           0, 0, 0, 0,  //
                           1, 0, 6, 2,  //
                           5, 7, 4, 3},
                 .answer = {1, 0, 0, 0,  //
                            2, 0, 0, 0,  //
                            0, 3, 4, 5,  //
                            0, 0, 6, 7}}) {
    latchPresses(numbered(rules.panel, PANEL_ARR.size()));
    changePanelNumbers(PANEL_ARR, rules.start);
    ansMarkMC.hide();
  }

  void play_loop() override {
    const int pressed = take(buttonFlg);
    if (hokutoLightUpAnim != LightUp::Off) {
      stepLightUp();
      return;
    }
    handleTouch(pressed);
    // A reset order in the solving step must wait, or it would scatter the stars under the mark.
    if (hokutoLightUpAnim == LightUp::Off) BOX_BASE::play_loop();
  }

 private:
  enum class LightUp { Off, HOKUTO_LIGHT_DELAY, HOKUTO_LIGHT_DISP };

  static constexpr int EMPTY_SKY = 0;
  static constexpr int FADE_STEPS = 10;

  bool canSelect(int no) const override { return PANEL_ARR[no].getPanelNo() != EMPTY_SKY; }

  // The opening waits for the light-up.
  void solved() override {
    setInputEnabled(false);
    hokutoLightUpAnim = LightUp::HOKUTO_LIGHT_DELAY;
  }

  void stepLightUp() {
    if (hokutoLightUpAnim == LightUp::HOKUTO_LIGHT_DELAY) {
      if (!countUp(delayCnt, steps(1))) return;
      playSE("SE_MAGIC_DISP");
      hokutoLightUpAnim = LightUp::HOKUTO_LIGHT_DISP;
      ansMarkMC.setAlpha(0);
      ansMarkMC.show();
      return;
    }
    ansMarkMC.setAlpha(static_cast<double>(++delayCnt) / FADE_STEPS);
    if (delayCnt == FADE_STEPS) {
      hokutoLightUpAnim = LightUp::Off;
      SwapBox::solved();
    }
  }

  rt::MovieClip& ansMarkMC = art("_ansMarkMC");
  LightUp hokutoLightUpAnim = LightUp::Off;
};

const rt::ClipClass<HokutoPanelMC> panelClass;
const rt::ClipClass<BOX_STAR_HOKUTO> boxClass;

}  // namespace
