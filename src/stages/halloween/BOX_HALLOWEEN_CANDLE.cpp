#include "stages/families/SwapBox.h"

namespace {

struct CandlePanelMC final : PicturePanelMC {
  CandlePanelMC() : PicturePanelMC({.key = "HALLOWEEN_CANDLE_PANEL_"}) {}
};

// Nine candles, to be stood in the order in which a wisp lit them. The chest is a monster, which
// wakes with a grin when it opens.
class BOX_HALLOWEEN_CANDLE final : public SwapBox {
 public:
  BOX_HALLOWEEN_CANDLE()
      : SwapBox({.marker = "_selectPanelMC",
                 .start = {1, 2, 3, 4, 5, 6, 7, 8, 9},
                 .answer = {8, 2, 6, 9, 5, 7, 4, 1, 3}}) {
    holdAt(eyeBallAnimMC);
    latchBoxTaps();
  }

 private:
  bool tapGoesOnAfter(Outcome) const override { return true; }

  void hakoOpen() override {
    SwapBox::hakoOpen();
    mouthNormalMC.show();
    playFrom(eyeBallAnimMC);
  }

  void boxResetProcess() override {
    SwapBox::boxResetProcess();
    eyeBallAnimMC.show();
    mouthNormalMC.hide();
  }

  rt::MovieClip& eyeBallAnimMC = art("_eyeBallAnimMC");
  rt::MovieClip& mouthNormalMC = art("_mouthNormalMC");
};

const rt::ClipClass<CandlePanelMC> panelClass;
const rt::ClipClass<BOX_HALLOWEEN_CANDLE> boxClass;

}  // namespace
