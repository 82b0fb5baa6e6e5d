#include "stages/families/TapCycleBox.h"

namespace {

struct ButterFlyPanelMC final : PicturePanelMC {
  ButterFlyPanelMC()
      : PicturePanelMC({.key = "GARDEN_BUTTERFLY_PANEL_", .min = 0, .max = 9, .reset = 0}) {}
};

// Four butterflies, whose flights from flower to flower draw four digits.
class BOX_GARDEN_BUTTERFLY final : public TapCycleBox {
 public:
  BOX_GARDEN_BUTTERFLY() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {2, 4, 6, 4}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanelNo();
    latchBoxTaps();
  }
};

const rt::ClipClass<ButterFlyPanelMC> panelClass;
const rt::ClipClass<BOX_GARDEN_BUTTERFLY> boxClass;

}  // namespace
