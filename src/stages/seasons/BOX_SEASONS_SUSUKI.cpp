#include "stages/families/TapCycleBox.h"

namespace {

struct SusukiPanelMC final : PicturePanelMC {
  SusukiPanelMC() : PicturePanelMC({.key = "SEASONS_SUSUKI_PANEL_", .max = 6}) {}
};

// Five creatures whose names make a word chain from the moon to the pampas grass.
class BOX_SEASONS_SUSUKI final : public TapCycleBox {
 public:
  BOX_SEASONS_SUSUKI()
      : TapCycleBox(
            {.sound = "SE_SWITCH_DOWN", .start = {1, 1, 1, 1, 1}, .answer = {4, 6, 5, 1, 3}}) {
    latchTaps(numbered("_pushPanel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<SusukiPanelMC> panelClass;
const rt::ClipClass<BOX_SEASONS_SUSUKI> boxClass;

}  // namespace
