#include "stages/families/TapCycleBox.h"

namespace {

struct VasePanelMC final : PicturePanelMC {
  VasePanelMC() : PicturePanelMC({.key = "GARDEN_VASE_PANEL_", .min = 0, .max = 9, .reset = 0}) {}
};

// Four tendrils, each of which makes a digit together with its reflection.
class BOX_GARDEN_VASE final : public TapCycleBox {
 public:
  BOX_GARDEN_VASE() : TapCycleBox({.sound = "SE_LIGHT_UP", .answer = {3, 0, 1, 8}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanelNo();
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<VasePanelMC> panelClass;
const rt::ClipClass<BOX_GARDEN_VASE> boxClass;

}  // namespace
