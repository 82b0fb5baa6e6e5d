#include "stages/families/TapCycleBox.h"

namespace {

struct MargaretPanelMC final : PicturePanelMC {
  MargaretPanelMC() : PicturePanelMC({.key = "GARDEN_MARGARET_PANEL_", .max = 9, .reset = 1}) {}
};

// A marguerite whose petals are numbered in the order in which they are plucked.
class BOX_GARDEN_MARGARET final : public TapCycleBox {
 public:
  BOX_GARDEN_MARGARET() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {2, 3, 4, 5, 6, 7, 8}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanelNo();
    latchBoxTaps();
  }

 private:
  bool isSolved() const override {
    return TapCycleBox::isSolved() || panelNumbers(PANEL_ARR) == ANS_PANEL_NO_ARR2;
  }

  // The lock takes this code as well, though nothing on the box points to it.
  const Numbered<int> ANS_PANEL_NO_ARR2{4, 7, 2, 5, 8, 3, 6};
};

const rt::ClipClass<MargaretPanelMC> panelClass;
const rt::ClipClass<BOX_GARDEN_MARGARET> boxClass;

}  // namespace
