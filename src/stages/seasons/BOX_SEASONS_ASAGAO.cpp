/*
 * Turns rings of four panel numbers and compares the whole grid with the answer after each turn. A
 * press only sinks the button, a release raises it and turns its flowers, and sliding off raises
 * it without a turn. The panels themselves hold the state, which panelNumbers() reads back and
 * boxResetProcess() overwrites with the starting grid.
 */
#include <array>

#include "stages/BOX_BASE.h"
#include "stages/seasons/SteadyPanelMC.h"

namespace {

struct AsagaoPanelMC final : SteadyPanelMC {
  AsagaoPanelMC() : SteadyPanelMC({.key = "SEASONS_ASAGAO_PANEL_"}) {}
};

// Sixteen morning glories on a trellis. Each of five knots turns the four flowers round it, until
// every quarter holds one kind.
class BOX_SEASONS_ASAGAO final : public BOX_BASE {
 public:
  BOX_SEASONS_ASAGAO() {
    latchPushes(numbered("_pushButton{}HitAreaMC", BLOCK_ARR.size()), buttonOutFlg);
  }

  void play_loop() override {
    const int slidOff = take(buttonOutFlg);
    const int pressed = take(buttonDownFlg);
    const int released = take(buttonUpFlg);
    if (slidOff != 0) springBack(slidOff);
    if (pressed != 0) {
      playSE("SE_SWITCH_DOWN");
      PUSH_BUTTON_ARR[pressed].hide();
      return;
    }
    if (released != 0) {
      springBack(released);
      rotationPanelColor(BLOCK_ARR[released]);
      if (panelNumbers(PANEL_ARR) == ANSER_PANEL_ARR) solved();
    }
    BOX_BASE::play_loop();
  }

 private:
  using Block = std::array<int, 4>;  // A knot's panels, clockwise from the top left.

  void springBack(int no) {
    playSE("SE_SWITCH_UP");
    PUSH_BUTTON_ARR[no].show();
  }

  void rotationPanelColor(const Block& block) {
    // Copied before the first write, as each panel takes the number of its predecessor in the
    // ring. Knot 1 starts with 3, 4, 4, 4 on panels 1, 2, 6, 5 and turns to 4, 3, 4, 4. Reading
    // the live panels would spread the 4 to all of them.
    const Numbered<int> before = panelNumbers(PANEL_ARR);
    int from = block.back();
    for (int to : block) PANEL_ARR[to].changePanelNo(before[std::exchange(from, to)]);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    changePanelNumbers(PANEL_ARR, FIRST_PANEL_NO);
  }

  const Numbered<int> FIRST_PANEL_NO{3, 4, 1, 2,  //
                                     4, 4, 1, 1,  //
                                     2, 2, 3, 3,  //
                                     1, 2, 3, 4};
  const Numbered<int> ANSER_PANEL_ARR{4, 4, 1, 1,  //
                                      4, 4, 1, 1,  //
                                      2, 2, 3, 3,  //
                                      2, 2, 3, 3};
  // The third knot shares one panel with each of the others, so it alone carries flowers between
  // quarters.
  const Numbered<Block> BLOCK_ARR{
      {1, 2, 6, 5}, {3, 4, 8, 7}, {6, 7, 11, 10}, {9, 10, 14, 13}, {11, 12, 16, 15}};
  const Panels PANEL_ARR = numbered<BasePanelMC>("_panel{}MC", FIRST_PANEL_NO.size());
  const Clips PUSH_BUTTON_ARR = arts("_pushBtn{}MC", BLOCK_ARR.size());
};

const rt::ClipClass<AsagaoPanelMC> panelClass;
const rt::ClipClass<BOX_SEASONS_ASAGAO> boxClass;

}  // namespace
