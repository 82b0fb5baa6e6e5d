#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

// The heart of the flower keeps the art that it was drawn with.
struct FivepetalsWhitePanelMC final : BasePanelMC {};

struct FivepetalsOtherPanelMC final : PicturePanelMC {
  FivepetalsOtherPanelMC()
      : PicturePanelMC({.key = "GARDEN_FIVEPETALS_PANEL_", .max = 3, .reset = 1}) {}
};

// A flower whose five petals are the five vowels. With its heart pressed, it listens for a poem.
class BOX_GARDEN_FIVEPETALS final : public BOX_BASE {
 public:
  BOX_GARDEN_FIVEPETALS() {
    for (BasePanelMC& petal : PANEL_ARR) petal.resetPanelNo();
    latchBoxTaps();
  }

  void play_loop() override {
    if (take(buttonFlg) == BOX_TAPPED) touchCheck();
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int PANEL_MAX = 5;
  static constexpr int FULL_COLOUR = 3;

  void touchCheck() {
    if (heartMC.hitTestBounds(touchPoint)) {
      if (heartMC.visible()) startRecording();
    } else if (const auto no = firstHit(PANEL_ARR, touchPoint)) {
      PANEL_ARR[*no].nextPanelNo();
      playSE("SE_WOOD_TAP");
      if (inputStartFlg && !openStartFlg) clearCheck(*no);
    }
  }

  void startRecording() {
    boxResetProcess();
    setRecording(true);
    // The poem has one tap more on the first petal, which this evens out: all five end in colour.
    PANEL_ARR[1].changePanelNo(FULL_COLOUR);
    // It is seen to come from the heart, so that it does not read as a petal entered.
    dewMC.gotoAndPlay(1);
    dewMC.show();
    playSE("SE_SWITCH_DOWN");
  }

  void clearCheck(int petal) {
    if (petal != ANS_INPUT_NO_ARR[inputNum + 1]) {
      setRecording(false);
      playSE("SE_SWITCH_UP");
    } else if (++inputNum == ANS_INPUT_NO_ARR.size()) {
      solved();
    }
  }

  void setRecording(bool recording) {
    inputStartFlg = recording;
    heartMC.setVisible(!recording);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    inputNum = 0;
    setRecording(false);
    dewMC.hide();
    for (BasePanelMC& petal : PANEL_ARR) petal.resetPanel();
  }

  const Numbered<int> ANS_INPUT_NO_ARR{2, 4, 3, 1, 2, 4, 5, 5, 3, 1, 1};
  BasePanelMC& heartMC = child<BasePanelMC>("_panel0MC");
  rt::MovieClip& dewMC = art("_dewMC");
  const Panels PANEL_ARR = numbered<BasePanelMC>("_panel{}MC", PANEL_MAX);

  bool inputStartFlg = false;
  int inputNum = 0;
};

const rt::ClipClass<FivepetalsWhitePanelMC> heartClass;
const rt::ClipClass<FivepetalsOtherPanelMC> petalClass;
const rt::ClipClass<BOX_GARDEN_FIVEPETALS> boxClass;

}  // namespace
