/*
 * Turns presses, moves and releases of a finger into calls on a PaintSheet, which holds the paths
 * and the rules. The panels show the sheet's paint and are renewed when a path is cut back or
 * grows. The finger's position is matched against the panels' bounds to find the square. The sheet
 * is judged when the finger lifts, not while a path is being drawn.
 */
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/painter/PaintSheet.h"

namespace {

struct PositionPanelMC final : VanishingPanelMC {
  PositionPanelMC() : VanishingPanelMC({.key = "PAINTER_POSITION_PANEL_"}) {}
};

// Seven pots on a sheet of 25 squares. Each has to paint as many squares as its number.
class BOX_PAINTER_POSITION final : public BOX_BASE {
 public:
  BOX_PAINTER_POSITION() { latchBoxDrags(); }

  void play_loop() override {
    switch (take(touchFlg)) {
      case GAMEN_DOWN: touchPanelCheck(); break;
      case GAMEN_MOVE: fillCheck(); break;
      case GAMEN_UP:
        sheet.release();
        if (sheet.isSolved()) solved();
        break;
    }
    BOX_BASE::play_loop();
  }

 private:
  using Outcome = PaintSheet::Outcome;

  static constexpr int ONE_LINE_MAX = 5;
  static constexpr int BLUE = 1;
  static constexpr int RED = 2;
  static constexpr int YELLOW = 3;

  void touchPanelCheck() {
    // A press outside all squares never reaches sheet.press, so an earlier drag has to be dropped
    // here or later moves would go on with it.
    sheet.release();
    for (Cell cell : PANEL_ARR.cells()) {
      if (!PANEL_ARR[cell].hitTestBounds(touchPoint)) continue;
      const Outcome outcome = sheet.press(cell);
      show(outcome);
      if (outcome != Outcome::Ignored) return;
    }
  }

  void fillCheck() {
    for (Cell cell : PANEL_ARR.cells()) {
      if (!PANEL_ARR[cell].hitTestBounds(movePoint)) continue;
      const Outcome outcome = sheet.dragOnto(cell);
      show(outcome);
      // A square that is ignored or rewound to lets the search go on to the next; a newly painted
      // one ends it, so one move adds at most one square.
      if (outcome == Outcome::Painted) return;
    }
  }

  void show(Outcome outcome) {
    // The other two outcomes leave the paint as it was, so there is nothing to redraw.
    if (outcome != Outcome::Rewound && outcome != Outcome::Painted) return;
    playSE("SE_WOOD_TAP");
    showSheet();
  }

  void showSheet() {
    for (Cell cell : PANEL_ARR.cells()) {
      PANEL_ARR[cell].changePanelNo(sheet.paintAt(cell));
      // The pots are part of the box's own art.
      if (sheet.isPot(cell)) PANEL_ARR[cell].hide();
    }
  }

  // A fresh sheet has no drag on it either, should a finger be down.
  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    sheet = PaintSheet(POTS);
    showSheet();
  }

  // Each pot has its row and column, its paint and its target. The targets add up to 5 + 5 + 3 + 3
  // + 5 + 2 + 2 = 25, the whole sheet, so a solved sheet has no blank square.
  const std::vector<PaintSheet::Pot> POTS{{{1, 1}, RED, 5}, {{1, 5}, BLUE, 5}, {{3, 4}, YELLOW, 3},
                                          {{5, 1}, RED, 3}, {{5, 2}, BLUE, 5}, {{5, 3}, YELLOW, 2},
                                          {{5, 5}, RED, 2}};
  const Grid<BasePanelMC&> PANEL_ARR =
      grid<BasePanelMC>("_panel{}{}MC", ONE_LINE_MAX, ONE_LINE_MAX);

  PaintSheet sheet{POTS};
};

const rt::ClipClass<PositionPanelMC> panelClass;
const rt::ClipClass<BOX_PAINTER_POSITION> boxClass;

}  // namespace
