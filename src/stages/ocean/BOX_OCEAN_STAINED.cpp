#include "stages/families/TapCycleBox.h"

namespace {

struct StainedPanelMC final : PicturePanelMC {
  StainedPanelMC() : PicturePanelMC({.key = "OCEAN_STAINED_PANEL_", .max = 10}) {}
};

// A fish of stained glass. Each roundel asks how many of its scales are of one kind.
class BOX_OCEAN_STAINED final : public TapCycleBox {
 public:
  BOX_OCEAN_STAINED()
      : TapCycleBox({.sound = "SE_LIGHT_UP", .start = {1, 1, 1, 1, 1}, .answer = {4, 6, 5, 7, 2}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<StainedPanelMC> panelClass;
const rt::ClipClass<BOX_OCEAN_STAINED> boxClass;

}  // namespace
