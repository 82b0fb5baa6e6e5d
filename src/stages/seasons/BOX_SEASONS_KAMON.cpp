#include "stages/families/SwapBox.h"
#include "stages/seasons/SteadyPanelMC.h"

namespace {

struct KamonPanelMC final : SteadyPanelMC {
  KamonPanelMC() : SteadyPanelMC({.key = "SEASONS_KAMON_PANEL_"}) {}
};

// Five crests, each to be put under the folded paper that opens into it.
class BOX_SEASONS_KAMON final : public SwapBox {
 public:
  BOX_SEASONS_KAMON()
      : SwapBox({.marker = "_selectWakuMC",
                 .sounds = {.select = "SE_LIGHT_UP",
                            .unselect = "SE_SWITCH_DOWN",
                            .exchange = "SE_SWITCH_DOWN"},
                 .start = {1, 2, 3, 4, 5},
                 .answer = {2, 5, 1, 4, 3}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<KamonPanelMC> panelClass;
const rt::ClipClass<BOX_SEASONS_KAMON> boxClass;

}  // namespace
