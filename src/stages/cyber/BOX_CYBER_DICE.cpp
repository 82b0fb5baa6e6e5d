#include "stages/families/TapCycleBox.h"

namespace {

struct DicePanelMC final : PicturePanelMC {
  DicePanelMC() : PicturePanelMC({.key = "CYBER_DICE_PANEL_", .max = 6}) {}
};

// A die rolls along a track. The panels take its top face on four lettered squares.
class BOX_CYBER_DICE final : public TapCycleBox {
 public:
  BOX_CYBER_DICE()
      : TapCycleBox({.sound = "SE_LIGHT_UP", .start = {1, 1, 1, 1}, .answer = {5, 5, 2, 1}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<DicePanelMC> panelClass;
const rt::ClipClass<BOX_CYBER_DICE> boxClass;

}  // namespace
