#include "stages/families/TapCycleBox.h"

namespace {

struct HasuPanelMC final : PicturePanelMC {
  HasuPanelMC() : PicturePanelMC({.key = "GARDEN_HASU_PANEL_", .max = 10, .reset = 1}) {}
};

// Lotus stems make a ladder lottery. Each flower counts the holes of the root that it leads to.
class BOX_GARDEN_HASU final : public TapCycleBox {
 public:
  BOX_GARDEN_HASU() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {9, 10, 6, 2}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanelNo();
    latchBoxTaps();
  }
};

const rt::ClipClass<HasuPanelMC> panelClass;
const rt::ClipClass<BOX_GARDEN_HASU> boxClass;

}  // namespace
