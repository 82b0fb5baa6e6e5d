#include "stages/families/SwapBox.h"

namespace {

struct MonsterPanelMC final : PicturePanelMC {
  MonsterPanelMC() : PicturePanelMC({.key = "HALLOWEEN_MONSTER_PANEL_"}) {}
};

// Five monsters, to be lined up so that each is handed the thing that it lacks.
class BOX_HALLOWEEN_MONSTER final : public SwapBox {
 public:
  BOX_HALLOWEEN_MONSTER() : SwapBox({.start = {3, 5, 1, 2, 4}, .answer = {1, 2, 3, 4, 5}}) {
    latchBoxTaps();
  }

 private:
  // A monster's selected look is the picture this far above its own.
  static constexpr int SELECTED_PANEL_PLUS = 10;

  bool tapGoesOnAfter(Outcome outcome) const override { return outcome != Outcome::Unselected; }
  void showSelection(int no) override { shiftPicture(no, SELECTED_PANEL_PLUS); }
  void hideSelection(int no) override { shiftPicture(no, -SELECTED_PANEL_PLUS); }

  void shiftPicture(int no, int by) {
    PANEL_ARR[no].changePanelNo(PANEL_ARR[no].getPanelNo() + by);
  }
};

const rt::ClipClass<MonsterPanelMC> panelClass;
const rt::ClipClass<BOX_HALLOWEEN_MONSTER> boxClass;

}  // namespace
