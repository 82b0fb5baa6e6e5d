#include "stages/families/TapCycleBox.h"

namespace {

struct MushroomPanelMC final : PicturePanelMC {
  MushroomPanelMC() : PicturePanelMC({.key = "GARDEN_MUSHROOM_PANEL_", .max = 9, .reset = 1}) {}
};

// Three kinds of mushroom are weighed in pairs. The panels take the weight of each.
class BOX_GARDEN_MUSHROOM final : public TapCycleBox {
 public:
  BOX_GARDEN_MUSHROOM() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {8, 1, 5, 8}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanelNo();
    latchBoxTaps();
  }
};

const rt::ClipClass<MushroomPanelMC> panelClass;
const rt::ClipClass<BOX_GARDEN_MUSHROOM> boxClass;

}  // namespace
