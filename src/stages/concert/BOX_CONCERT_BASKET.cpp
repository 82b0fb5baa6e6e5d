/*
 * Adds a draggable cover to a box of tappable panels. The latched touch is handled first: a press
 * on the handle begins a drag, and a press elsewhere goes to TapCycleBox. The base class's own
 * step follows.
 */
#include <algorithm>
#include <cmath>

#include "stages/families/TapCycleBox.h"

namespace {

struct BasketPanelMC final : PicturePanelMC {
  BasketPanelMC() : PicturePanelMC({.key = "CONCERT_BASKET_PANEL_", .max = 2, .reset = 1}) {}
};

// Five birds, perched or flying. A cage slides over a thicket and shows them through its gaps.
class BOX_CONCERT_BASKET final : public TapCycleBox {
 public:
  BOX_CONCERT_BASKET() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {1, 2, 1, 1, 2}}) {
    art("_backPictureMC");
    latchBoxDrags();
  }

  void play_loop() override {
    switch (take(touchFlg)) {
      case GAMEN_DOWN: touchCheck(touchPoint); break;
      case GAMEN_UP: slitStandardPosX.reset(); break;
      case GAMEN_MOVE:
        // The cover follows the distance moved and does not jump to the finger. Caught at 50, with
        // the press at 200 and the finger at 170, it goes to 20, if the limits allow.
        if (slitStandardPosX) slideTo(*slitStandardPosX + movePoint.x - touchPoint.x);
        break;
    }
    TapCycleBox::play_loop();
  }

 private:
  void touchCheck(rt::Point onStage) override {
    if (slitHandleMC.hitTestBounds(onStage)) {
      slitStandardPosX = std::trunc(slitHandleMC.x());
    } else {
      TapCycleBox::touchCheck(onStage);
    }
  }

  void slideTo(double x) {
    slitHandleMC.setX(std::clamp(x, SLIT_MOVE_MIN, SLIT_MOVE_MAX));
    slitMC.setX(slitHandleMC.x());
  }

  void boxResetProcess() override {
    TapCycleBox::boxResetProcess();
    slideTo(SLIT_MOVE_MAX);
    slitStandardPosX.reset();
  }

  rt::MovieClip& slitMC = art("_slitMC");
  rt::MovieClip& slitHandleMC = art("_slitHandleMC");
  // The art stands at the right end, and the left end mirrors it about 0. It is read here, so
  // slitMC must be declared above.
  const double SLIT_MOVE_MAX = slitMC.x();
  const double SLIT_MOVE_MIN = -SLIT_MOVE_MAX;

  std::optional<double> slitStandardPosX;  // Where the handle was caught, while it is held.
};

const rt::ClipClass<BasketPanelMC> panelClass;
const rt::ClipClass<BOX_CONCERT_BASKET> boxClass;

}  // namespace
