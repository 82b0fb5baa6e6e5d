#include "stages/families/TapCycleBox.h"

namespace {

struct BuildingPanelMC final : PicturePanelMC {
  BuildingPanelMC()
      : PicturePanelMC({.key = "HALLOWEEN_BUILDING_PANEL_", .min = 0, .max = 9, .reset = 0}) {
    resetPanelNo();
  }
};

// Eight ghosts climb down a ladder lottery of drainpipes. Each door wants its ghost's number.
class BOX_HALLOWEEN_BUILDING final : public TapCycleBox {
 public:
  BOX_HALLOWEEN_BUILDING()
      : TapCycleBox({.sound = "SE_LIGHT_UP", .answer = {9, 6, 0, 7, 4, 2, 8, 2}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<BuildingPanelMC> panelClass;
const rt::ClipClass<BOX_HALLOWEEN_BUILDING> boxClass;

}  // namespace
