#include "stages/families/TapCycleBox.h"

namespace {

// Picture 1 looks up, and each of the others an eighth of a turn further clockwise.
struct CreepyPanelMC final : PicturePanelMC {
  CreepyPanelMC() : PicturePanelMC({.key = "HALLOWEEN_CREEPY_PANEL_", .max = 8, .reset = 1}) {
    resetPanelNo();
  }
};

// Five eyes in a wall, to be turned on the spider that the cat and the owl are watching.
class BOX_HALLOWEEN_CREEPY final : public TapCycleBox {
 public:
  BOX_HALLOWEEN_CREEPY() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {6, 2, 2, 5, 8}}) {
    latchBoxTaps();
  }
};

const rt::ClipClass<CreepyPanelMC> panelClass;
const rt::ClipClass<BOX_HALLOWEEN_CREEPY> boxClass;

}  // namespace
