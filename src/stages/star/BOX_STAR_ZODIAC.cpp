/*
 * Adds a lantern hint to a tap-cycle box of four panels. The lantern shares buttonFlg with the
 * panels, using 5 as its number beside their 1 to 4. play_loop() only reads the latch when no hint
 * runs, which leaves a panel's tap for TapCycleBox::play_loop().
 */
#include "stages/families/TapCycleBox.h"

namespace {

struct ZodiacPanelMC final : PicturePanelMC {
  ZodiacPanelMC() : PicturePanelMC({.key = "STAR_ZODIAC_PANEL_", .max = 12, .reset = 1}) {}
};

// Four panels of the twelve signs. A lantern lights the four seats of the wheel that they stand
// for.
class BOX_STAR_ZODIAC final : public TapCycleBox {
 public:
  BOX_STAR_ZODIAC() : TapCycleBox({.sound = "SE_LIGHT_UP", .answer = {2, 5, 8, 11}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
    latchPresses(lightPushBtn, BUTTON_LIGHT_UP);
    hideAll(LIGHT_ARR);
  }

  void play_loop() override {
    if (hintLightFlg) {
      take(buttonFlg);  // Taps are lost while the lantern burns.
      if (countUp(hintLightCnt, steps(1))) lightNextLamp();
    } else if (buttonFlg == BUTTON_LIGHT_UP) {
      playSE("SE_SWITCH_DOWN");
      lightPushBtn.hide();
      hintLightFlg = true;
    }
    TapCycleBox::play_loop();
  }

 private:
  static constexpr int BUTTON_LIGHT_UP = 5;

  void lightNextLamp() {
    // The lamps light one per count, and the fifth count finds no lamp 5 and ends the hint.
    if (LIGHT_ARR.has(++hintLightUpNum)) {
      playSE("SE_LIGHT_UP");
      LIGHT_ARR[hintLightUpNum].show();
    } else {
      playSE("SE_SWITCH_UP");
      endHint();
    }
  }

  void endHint() {
    hintLightFlg = false;
    // A reset can cut a hint short, so the count and lamp number are cleared for the next one to
    // begin at lamp 1.
    hintLightCnt = 0;
    hintLightUpNum = 0;
    lightPushBtn.show();
    hideAll(LIGHT_ARR);
  }

  void boxResetProcess() override {
    TapCycleBox::boxResetProcess();
    endHint();
  }

  const Clips LIGHT_ARR = arts("_light{}MC", 4);
  rt::MovieClip& lightPushBtn = child("_lightPushBtn");

  bool hintLightFlg = false;
  int hintLightCnt = 0;
  int hintLightUpNum = 0;
};

const rt::ClipClass<ZodiacPanelMC> panelClass;
const rt::ClipClass<BOX_STAR_ZODIAC> boxClass;

}  // namespace
