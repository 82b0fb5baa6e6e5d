#include "stages/families/TapCycleBox.h"

namespace {

struct NumberPanelMC final : PicturePanelMC {
  NumberPanelMC() : PicturePanelMC({.key = "STORE_NUMBER_PANEL_", .max = 9, .reset = 1}) {}
};

// Two baskets of two packs each. A pack costs its number and holds some chocolate buttons, and
// each basket must come to its price and its count, with the packs in either order.
class BOX_STORE_NUMBER final : public TapCycleBox {
 public:
  BOX_STORE_NUMBER() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {3, 3, 2, 7}}) {
    for (BasePanelMC& panel : PANEL_ARR) panel.changePanelNo(1);
    latchBoxTaps();
  }

 private:
  bool isSolved() const override { return basketIsRight(1) && basketIsRight(2); }

  bool basketIsRight(int basket) const {
    const int left = PANEL_ARR[2 * basket - 1].getPanelNo();
    const int right = PANEL_ARR[2 * basket].getPanelNo();
    return left + right == ANS_PANEL_NO_ARR[basket] &&
           PANEL_CIRCLE_ARR[left] + PANEL_CIRCLE_ARR[right] == ANS_PANEL_CIRCLE_ARR[basket];
  }

  const Numbered<int> PANEL_CIRCLE_ARR{5, 2, 4, 4, 6, 8, 5, 5, 7};  // The buttons in each pack.
  const Numbered<int> ANS_PANEL_NO_ARR{6, 9};
  const Numbered<int> ANS_PANEL_CIRCLE_ARR{8, 7};
};

const rt::ClipClass<NumberPanelMC> panelClass;
const rt::ClipClass<BOX_STORE_NUMBER> boxClass;

}  // namespace
