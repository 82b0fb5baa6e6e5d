#include <string>

#include "stages/families/TapCycleBox.h"

namespace {

struct MoroccoPanelMC final : PicturePanelMC {
  MoroccoPanelMC() : PicturePanelMC({.key = keyOf(1), .max = 4, .reset = 1}) {}

  // Each position has four pictures of its own.
  void changePanelMcNo(int panelMcNo) { pictures.key = keyOf(panelMcNo); }

 private:
  static std::string keyOf(int panelMcNo) {
    return "STORE_MOROCCO_PANEL" + std::to_string(panelMcNo) + "_";
  }
};

// Five tubs of cream, each of which must show what its two-sided lid shows against the light.
class BOX_STORE_MOROCCO final : public TapCycleBox {
 public:
  BOX_STORE_MOROCCO()
      : TapCycleBox({.panel = "_pattern{}MC",
                     .sound = "SE_WOOD_TAP",
                     .start = {3, 2, 3, 2, 3},
                     .answer = {1, 1, 1, 1, 1}}) {
    const auto tubs = numbered<MoroccoPanelMC>(rules.panel, PATTERN_MAX);
    for (int no : tubs.numbers()) tubs[no].changePanelMcNo(no);
    latchBoxTaps();
  }

 private:
  static constexpr int PATTERN_MAX = 5;

  void touchCheck(rt::Point onStage) override {
    for (int no : PANEL_ARR.numbers()) {
      const bool front = TURNING_PRE_ARR[no].visible();
      if ((front ? TURNING_PRE_ARR : TURNING_RE_ARR)[no].hitTestBounds(onStage)) {
        playSE("SE_PAKA");
        TURNING_PRE_ARR[no].setVisible(!front);
        TURNING_RE_ARR[no].setVisible(front);
        return;
      }
      if (PANEL_ARR[no].hitTestBounds(onStage)) {
        stepPanel(no);
        return;
      }
    }
  }

  void boxResetProcess() override {
    TapCycleBox::boxResetProcess();
    showAll(TURNING_PRE_ARR);
    hideAll(TURNING_RE_ARR);
  }

  // The finger leaves the cup as soon as the last picture is right.
  void solved() override {
    TapCycleBox::solved();
    tapHandMC.hide();
  }

  const Clips TURNING_PRE_ARR = arts("_turningPre{}MC", PATTERN_MAX);
  const Clips TURNING_RE_ARR = arts("_turningRe{}MC", PATTERN_MAX);
  rt::MovieClip& tapHandMC = art("_tapHandMC");
};

const rt::ClipClass<MoroccoPanelMC> panelClass;
const rt::ClipClass<BOX_STORE_MOROCCO> boxClass;

}  // namespace
