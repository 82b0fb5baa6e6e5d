#include "stages/families/TapCycleBox.h"

namespace {

// Picture n is a rod that is set to n - 1.
struct AbacusPanelMC final : PicturePanelMC {
  AbacusPanelMC()
      : PicturePanelMC(
            {.key = "STORE_ABACUS_PANEL_", .max = 10, .reset = 1, .holder = "_patternMC"}) {}
};

// The shopkeeper's abacus, to be set to the change from a million yen.
class BOX_STORE_ABACUS final : public TapCycleBox {
 public:
  BOX_STORE_ABACUS() : TapCycleBox({.sound = "SE_SOROBAN_TAP", .answer = {7, 4, 7, 8, 9, 10}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.changePanelNo(1);
    latchBoxTaps();
  }
};

const rt::ClipClass<AbacusPanelMC> panelClass;
const rt::ClipClass<BOX_STORE_ABACUS> boxClass;

}  // namespace
