#include "stages/families/TapCycleBox.h"

namespace {

struct ShellPanelMC final : PicturePanelMC {
  ShellPanelMC() : PicturePanelMC({.key = "OCEAN_SHELL_PANEL_", .min = 0, .max = 9, .reset = 0}) {}
};

// Four sums in the sand, in which each kind of shell stands for a digit.
class BOX_OCEAN_SHELL final : public TapCycleBox {
 public:
  BOX_OCEAN_SHELL() : TapCycleBox({.sound = "SE_LIGHT_UP", .answer = {6, 7, 1, 8}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<ShellPanelMC> panelClass;
const rt::ClipClass<BOX_OCEAN_SHELL> boxClass;

}  // namespace
