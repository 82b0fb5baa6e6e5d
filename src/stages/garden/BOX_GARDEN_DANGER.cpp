#include "stages/families/SwapBox.h"

namespace {

struct DangerPanelMC final : PicturePanelMC {
  DangerPanelMC() : PicturePanelMC({.key = "GARDEN_DANGER_PANEL_"}) {}
};

// Six letters on a gate read GARDEN, and are to be exchanged until they read DANGER.
class BOX_GARDEN_DANGER final : public SwapBox {
 public:
  BOX_GARDEN_DANGER()
      : SwapBox({.marker = "_selectWakuMC",
                 .start = {4, 2, 6, 1, 5, 3},
                 .answer = {1, 2, 3, 4, 5, 6}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanelNo();
    latchBoxTaps();
  }
};

const rt::ClipClass<DangerPanelMC> panelClass;
const rt::ClipClass<BOX_GARDEN_DANGER> boxClass;

}  // namespace
