#include "stages/families/TapCycleBox.h"

namespace {

struct MomiziPanelMC final : PicturePanelMC {
  MomiziPanelMC() : PicturePanelMC({.key = "SEASONS_MOMIZI_PANEL_", .max = 6}) {}
};

// Four pools at the foot of a ladder lottery of streams. Each must show what floats down to it.
class BOX_SEASONS_MOMIZI final : public TapCycleBox {
 public:
  BOX_SEASONS_MOMIZI()
      : TapCycleBox({.sound = "SE_SWITCH_DOWN", .start = {1, 1, 1, 1}, .answer = {4, 2, 1, 6}}) {
    latchTaps(numbered("_pushPanel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<MomiziPanelMC> panelClass;
const rt::ClipClass<BOX_SEASONS_MOMIZI> boxClass;

}  // namespace
