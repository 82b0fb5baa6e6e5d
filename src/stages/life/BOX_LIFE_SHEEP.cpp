#include "stages/families/TapCycleBox.h"

namespace {

// Lambs 1 to 5 have white faces and 6 to 10 black ones, over the same five fleeces.
struct SheepPanelMC final : PicturePanelMC {
  SheepPanelMC() : PicturePanelMC({.key = "LIFE_SHEEP_PANEL_", .max = 10, .reset = 1}) {
    resetPanelNo();
  }
};

// Six cradles, each for a lamb with its father's face and its mother's fleece.
class BOX_LIFE_SHEEP final : public TapCycleBox {
 public:
  BOX_LIFE_SHEEP() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {6, 9, 6, 6, 1, 2}}) {
    latchBoxTaps();
  }
};

const rt::ClipClass<SheepPanelMC> panelClass;
const rt::ClipClass<BOX_LIFE_SHEEP> boxClass;

}  // namespace
