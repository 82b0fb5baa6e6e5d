/*
 * Flips sets of wedges and is solved once all six are in place. PUSH_ORDER_ARR holds the truth,
 * and panelAllChenge() copies it to the clips after a key or a reset. The flip happens on the
 * press, but the check waits for the release.
 */
#include <vector>

#include "stages/BOX_BASE.h"

namespace {

// A star of six wooden wedges. Each of four keys puts some of them in or takes them out.
class BOX_SEASONS_KUMIKI final : public BOX_BASE {
 public:
  BOX_SEASONS_KUMIKI() {
    latchPushes(numbered("_pushButton{}HitAreaMC", SWITCHED_ARR.size()), buttonUpFlg);
  }

  void play_loop() override {
    if (const int pressed = take(buttonDownFlg)) {
      panelChangeProsecc(pressed);
      PUSH_BUTTON_ARR[pressed].hide();
      playSE("SE_SWITCH_DOWN");
    }
    if (const int released = take(buttonUpFlg)) {
      PUSH_BUTTON_ARR[released].show();
      playSE("SE_SWITCH_UP");
      if (PUSH_ORDER_ARR == Numbered<bool>::filled(PANEL_MAX, true)) solved();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int PANEL_MAX = 6;

  void panelChangeProsecc(int key) {
    for (int no : SWITCHED_ARR[key]) PUSH_ORDER_ARR[no] = !PUSH_ORDER_ARR[no];
    panelAllChenge();
  }

  void panelAllChenge() {
    for (int no : PANEL_ARR.numbers()) PANEL_ARR[no].setVisible(PUSH_ORDER_ARR[no]);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    PUSH_ORDER_ARR = Numbered<bool>::filled(PANEL_MAX, false);
    panelAllChenge();
  }

  // Two flips of a wedge cancel out, so only whether a key was pressed an odd number of times
  // matters, not the order. Keys 2, 3 and 4 once each solve it: wedge 2 flips three times and the
  // others once.
  const Numbered<std::vector<int>> SWITCHED_ARR{{3, 6}, {1, 2}, {2, 3, 5, 6}, {2, 4}};
  const Clips PANEL_ARR = arts("_panel{}MC", PANEL_MAX);
  const Clips PUSH_BUTTON_ARR = arts("_pushBtn{}MC", SWITCHED_ARR.size());

  Numbered<bool> PUSH_ORDER_ARR = Numbered<bool>::filled(PANEL_MAX, false);  // True when in place.
};

const rt::ClipClass<BOX_SEASONS_KUMIKI> boxClass;

}  // namespace
