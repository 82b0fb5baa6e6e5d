/*
 * Lights arrows in the order in which they point to each other. A tap on the box is matched to a
 * cell and passed to the chain, whose outcome picks the cell's picture and sound and decides
 * whether the box is solved. The chain and the panels hold the same progress separately, so a
 * reset has to clear both.
 */
#include "framework/display/Tutility.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/cyber/ArrowChain.h"

namespace {

using enum Direction;

struct MazePanelMC final : VanishingPanelMC {
  static constexpr int PANEL_NOPUSH = 0;
  static constexpr int PANEL_PUSH = 1;
  static constexpr int PANEL_ERROR = 2;

  MazePanelMC() : VanishingPanelMC({.key = "CYBER_MAZE_PANEL_"}) {
    Tutility::toEnabled(*this, true);
  }
};

// Sixteen arrows. Only the chain from the one cell that none of them points to lights them all.
class BOX_CYBER_MAZE final : public BOX_BASE {
 public:
  BOX_CYBER_MAZE() {
    art("_patternMC");
    latchBoxTaps();
  }

  void play_loop() override {
    if (take(buttonFlg) == BOX_TAPPED) {
      // The tap that clears a failed chain is not used up by it, and goes on to the hit test
      // below.
      if (failureFlg) boxResetProcess();
      if (const auto cell = firstHit(PANEL_ARR, touchPoint)) nextTouchCheck(*cell);
    }
    BOX_BASE::play_loop();
  }

 private:
  void nextTouchCheck(Cell cell) {
    using enum ArrowChain::Outcome;
    const ArrowChain::Outcome outcome = chain.touch(cell);
    if (outcome == Ignored) return;
    // The error falls on the cell whose arrow closes the loop too early, not on a wrong tap. A
    // chain begun at row 3, column 3 fails on its fifth cell, row 2, column 3, which points back
    // to the first.
    failureFlg = outcome == Failed;
    PANEL_ARR[cell].changePanelNo(failureFlg ? MazePanelMC::PANEL_ERROR : MazePanelMC::PANEL_PUSH);
    playSE(failureFlg ? "SE_FAILURE" : "SE_LIGHT_UP");
    if (outcome == Complete) solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    failureFlg = false;
    chain.clear();
    for (BasePanelMC& panel : PANEL_ARR) panel.changePanelNo(MazePanelMC::PANEL_NOPUSH);
  }

  const Grid<BasePanelMC&> PANEL_ARR = grid<BasePanelMC>("_panel{}_{}MC", 4, 4);

  // The full chain begins at row 3, column 2 and goes up to row 2, column 2, then right to row 2,
  // column 4. Its sixteenth cell is row 2, column 3.
  ArrowChain chain{{{{Down, 1}, {Down, 3}, {Left, 2}, {Left, 2}},
                    {{Right, 2}, {Right, 2}, {Down, 1}, {Down, 1}},
                    {{Down, 1}, {Up, 1}, {Up, 2}, {Left, 3}},
                    {{Right, 3}, {Right, 1}, {Up, 1}, {Up, 3}}}};
  bool failureFlg = false;  // A failed chain stays on show until the next tap.
};

const rt::ClipClass<MazePanelMC> panelClass;
const rt::ClipClass<BOX_CYBER_MAZE> boxClass;

}  // namespace
