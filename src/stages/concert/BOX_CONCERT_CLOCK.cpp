#include "stages/families/TapCycleBox.h"

namespace {

struct ClockPanelMC final : PicturePanelMC {
  ClockPanelMC()
      : PicturePanelMC(
            {.key = "CONCERT_CLOCK_PANEL_", .max = 10, .reset = 1, .holder = "_patternMC"}) {}
};

// Five watches, to be set by a tumbling rabbit's ears. Its eyes flash until the box opens.
class BOX_CONCERT_CLOCK final : public TapCycleBox {
 public:
  BOX_CONCERT_CLOCK() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {5, 8, 5, 6, 10}}) {
    clearRedEyeMC.hide();
    holdAt(clearRedEyeMC);
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanel();
    latchBoxTaps();
  }

 private:
  void solved() override {
    TapCycleBox::solved();
    clearRedEyeMC.show();
    playFrom(clearRedEyeMC);
  }

  void hakoOpen() override {
    TapCycleBox::hakoOpen();
    clearRedEyeMC.hide();
  }

  rt::MovieClip& clearRedEyeMC = art("_clearRedEyeMC");
};

const rt::ClipClass<ClockPanelMC> panelClass;
const rt::ClipClass<BOX_CONCERT_CLOCK> boxClass;

}  // namespace
