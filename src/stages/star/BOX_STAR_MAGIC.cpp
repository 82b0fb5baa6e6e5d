#include <optional>

#include "stages/families/TapCycleBox.h"

namespace {

struct MagicDigitMC final : PicturePanelMC {
  MagicDigitMC() : PicturePanelMC({.key = "STAR_MAGIC_NO_", .min = 0, .max = 9, .reset = 0}) {
    resetPanel();
  }

  // Centred once, on the 0 that the button first shows. Every later digit stands where it stood.
  void changePanelNo(int no) override {
    const auto placed = panelBmp ? std::optional(panelBmp->position()) : std::nullopt;
    PicturePanelMC::changePanelNo(no);
    if (placed) panelBmp->setPosition(*placed);
  }
};

// A magic square with four digits missing. Each button bears the number of the digit it needs.
class BOX_STAR_MAGIC final : public TapCycleBox {
 public:
  BOX_STAR_MAGIC()
      : TapCycleBox({.panel = "_pushBtn{}MC",
                     .sound = "SE_SWITCH_DOWN",
                     .answer = Numbered<int>{2, 3, 4, 5}.from(2)}) {
    latchPresses(numbered("_pushButton{}HitAreaMC", PANEL_ARR.size(), PANEL_ARR.first()));
  }

 private:
  void boxResetProcess() override {
    TapCycleBox::boxResetProcess();
    playResetSE();
  }
};

const rt::ClipClass<MagicDigitMC> digitClass;
const rt::ClipClass<BOX_STAR_MAGIC> boxClass;

}  // namespace
