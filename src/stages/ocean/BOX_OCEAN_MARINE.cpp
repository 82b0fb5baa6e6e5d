#include "stages/families/SwapBox.h"

namespace {

struct MarinePanelMC final : PicturePanelMC {
  MarinePanelMC() : PicturePanelMC({.key = "OCEAN_MARINE_PANEL_"}) {}
};

// Six signal flags, to be hoisted in the order of which a spyglass shows only scraps.
class BOX_OCEAN_MARINE final : public SwapBox {
 public:
  BOX_OCEAN_MARINE()
      : SwapBox({.marker = "_selectWakuMC",
                 .sounds = {.select = "SE_SWITCH_DOWN",
                            .unselect = "SE_SWITCH_DOWN",
                            .exchange = "SE_SWITCH_DOWN"},
                 .start = {1, 2, 3, 4, 5, 6},
                 .answer = {3, 4, 1, 5, 6, 2}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }

 private:
  // The loop of rope stays where it is through a reset, and the next tap exchanges with that place.
  void resetSelection() override {}
};

const rt::ClipClass<MarinePanelMC> panelClass;
const rt::ClipClass<BOX_OCEAN_MARINE> boxClass;

}  // namespace
