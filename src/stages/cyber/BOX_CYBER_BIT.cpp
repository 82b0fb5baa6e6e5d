#include "stages/families/TapCycleBox.h"

namespace {

struct BitPanelMC final : PicturePanelMC {
  BitPanelMC() : PicturePanelMC({.key = "CYBER_BIT_PANEL_", .min = 0, .max = 9, .reset = 0}) {}
};

// Four digit tubes, each wired to a row of lamps that spells its digit in binary.
class BOX_CYBER_BIT final : public TapCycleBox {
 public:
  BOX_CYBER_BIT()
      : TapCycleBox({.panel = "_noPanel{}MC", .sound = "SE_LIGHT_UP", .answer = {3, 5, 8, 9}}) {
    latchTaps(numbered("_noPanel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<BitPanelMC> panelClass;
const rt::ClipClass<BOX_CYBER_BIT> boxClass;

}  // namespace
