#include <algorithm>
#include <cmath>

#include "framework/input/MyClickManager.h"
#include "stages/families/TapCycleBox.h"

namespace {

struct CoinPanelMC final : PicturePanelMC {
  CoinPanelMC()
      : PicturePanelMC(
            {.key = "STORE_COIN_PANEL_", .min = 0, .max = 9, .reset = 0, .holder = "_patternMC"}) {}
};

// A till, to be set to the worth of four strips of coins that are pulled out of a pocket.
class BOX_STORE_COIN final : public TapCycleBox {
 public:
  BOX_STORE_COIN() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {3, 2, 2, 0}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.changePanelNo(1);
    art("_coinHolderMC");
    // The end of any press, a drag included, is a tap on the panel that lies there.
    const auto onTouchUp = [this](const rt::PointerEvent& event) {
      touchFlg = GAMEN_UP;
      buttonFlg = BOX_TAPPED;
      touchPoint = event.stage;
    };
    clickManager.addEventListenerDownUp(*this, latching(touchFlg, GAMEN_DOWN, touchPoint),
                                        onTouchUp);
    clickManager.addEventListenerMove(*this, latching(touchFlg, GAMEN_MOVE, movePoint));
    clickManager.addEventListenerOut(*this, onTouchUp);
  }

  void play_loop() override {
    const int tapped = take(buttonFlg);
    const int touch = take(touchFlg);
    // The panel under the end of a press steps before the strip that the press held is let go.
    if (tapped == BOX_TAPPED) touchCheck(touchPoint);
    switch (touch) {
      case GAMEN_DOWN: catchStick(); break;
      case GAMEN_MOVE: dragStick(); break;
      case GAMEN_UP: slideChatchFlg.reset(); break;
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr double COIN_UP_MAX = -133;  // Where the top of a strip stops.

  struct Drag {
    int stick;
    double standardY;  // Where the strip stood at the press.
    bool sePlayFlg = false;
  };

  void catchStick() {
    slideChatchFlg.reset();
    for (int no : COIN_ARR.numbers()) {
      if (COIN_ARR[no].hitTestBounds(touchPoint)) slideChatchFlg = Drag{no, COIN_ARR[no].y()};
    }
  }

  void dragStick() {
    if (!slideChatchFlg) return;
    Drag& drag = *slideChatchFlg;
    if (!std::exchange(drag.sePlayFlg, true)) playSE("SE_PAPER_SLIDE");
    rt::MovieClip& stick = COIN_ARR[drag.stick];
    // Measured locally, the height does not depend on the fraction of the strip's position.
    const double highest = std::trunc(COIN_UP_MAX + stick.localBounds().height);
    stick.setY(std::clamp(drag.standardY + movePoint.y - touchPoint.y, highest, COIN_MOVE_MAX));
  }

  void boxResetProcess() override {
    TapCycleBox::boxResetProcess();
    for (rt::MovieClip& stick : COIN_ARR) stick.setY(COIN_MOVE_MAX);
    if (slideChatchFlg) slideChatchFlg->standardY = COIN_MOVE_MAX;
  }

  const Clips COIN_ARR = arts("_coinStick{}MC", 4);
  const double COIN_MOVE_MAX = std::trunc(COIN_ARR[1].y());  // Where every strip rests.
  std::optional<Drag> slideChatchFlg;
};

const rt::ClipClass<CoinPanelMC> panelClass;
const rt::ClipClass<BOX_STORE_COIN> boxClass;

}  // namespace
