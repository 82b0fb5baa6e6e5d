#include "stages/families/TapCycleBox.h"

namespace {

struct ConnectPanelMC final : PicturePanelMC {
  ConnectPanelMC()
      : PicturePanelMC(
            {.key = "CONCERT_CONNECT_PANEL_", .max = 10, .reset = 1, .holder = "_panelMC"}) {}
};

// Ten players each carry a piece of ribbon. Five of them join it from the clef to the last bar.
class BOX_CONCERT_CONNECT final : public TapCycleBox {
 public:
  BOX_CONCERT_CONNECT() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {2, 7, 8, 10, 1}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanel();
    latchBoxTaps();
  }
};

const rt::ClipClass<ConnectPanelMC> panelClass;
const rt::ClipClass<BOX_CONCERT_CONNECT> boxClass;

}  // namespace
