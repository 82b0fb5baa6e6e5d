#include "stages/families/SwapBox.h"

namespace {

struct ChartPanelMC final : PicturePanelMC {
  ChartPanelMC() : PicturePanelMC({.key = "PAINTER_CHART_PANEL_"}) {}
};

// Fifteen swatches, to be sorted by hue across the chart and by strength down it.
class BOX_PAINTER_CHART final : public SwapBox {
 public:
  BOX_PAINTER_CHART()
      : SwapBox({.marker = "_selectPanelMC",
                 .start = {8, 12, 5, 1, 13,  //
                           14, 9, 4, 15, 7,  //
                           3, 2, 6, 10, 11},
                 .answer = {1, 2, 3, 4, 5,   //
                            6, 7, 8, 9, 10,  //
                            11, 12, 13, 14, 15}}) {
    latchBoxTaps();
  }

 private:
  bool tapGoesOnAfter(Outcome) const override { return true; }
};

const rt::ClipClass<ChartPanelMC> panelClass;
const rt::ClipClass<BOX_PAINTER_CHART> boxClass;

}  // namespace
