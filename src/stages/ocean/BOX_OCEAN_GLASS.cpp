/*
 * Lets the player move pegs with two taps, one to catch a peg and one to choose where it lands.
 * The rules of a jump are left to PegBoard, while the box keeps the caught cell and draws both
 * together. After each accepted tap the whole board is redrawn and the win is tested.
 */
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/ocean/PegBoard.h"

namespace {

struct GlassPanelMC final : PicturePanelMC {
  // The range has to start at 0, the picture of an empty hole.
  GlassPanelMC() : PicturePanelMC({.key = "OCEAN_GLASS_PANEL_", .min = 0}) {}
};

// Peg solitaire with glass fishing floats. The last one has to rest in the centre.
class BOX_OCEAN_GLASS final : public BOX_BASE {
 public:
  BOX_OCEAN_GLASS() { latchBoxTaps(); }

  void play_loop() override {
    if (take(buttonFlg) == BOX_TAPPED) touchCheck();
    BOX_BASE::play_loop();
  }

 private:
  using Hole = PegBoard::Hole;

  // The pictures of a hole.
  static constexpr int PANEL_EMPTY = 0;
  static constexpr int PANEL_USE = 1;
  static constexpr int PANEL_SELECT = 2;
  static constexpr int PANEL_MOVE = 3;

  static constexpr Cell CENTRE{4, 4};
  static constexpr Hole X = Hole::None;
  static constexpr Hole e = Hole::Empty;
  static constexpr Hole O = Hole::Peg;

  void touchCheck() {
    for (Cell cell : PANEL_ARR.cells()) {
      if (board.at(cell) == Hole::None || !PANEL_ARR[cell].hitTestBounds(touchPoint)) continue;
      if (!swapCheck(cell)) continue;
      playSE("SE_LIGHT_UP");
      // Catching or dropping a peg also changes the hints on other holes, so redrawing the tapped
      // cell alone would not do.
      showBoard();
      if (board.hasOnlyPegAt(CENTRE)) solved();
    }
  }

  // Catches a peg, puts it back or makes it jump, and answers whether it did.
  bool swapCheck(Cell cell) {
    if (!panelCatchNoPoint) {
      if (board.at(cell) != Hole::Peg) return false;
      panelCatchNoPoint = cell;
      return true;
    }
    // A tap on the caught peg puts it back without trying a jump. If a jump is refused, the peg
    // stays caught and the tap has no effect.
    if (cell != *panelCatchNoPoint && !board.jump(*panelCatchNoPoint, cell)) return false;
    panelCatchNoPoint.reset();
    return true;
  }

  int pictureOf(Cell cell) const {
    // An empty catch equals no cell, so no peg is drawn as selected then.
    if (cell == panelCatchNoPoint) return PANEL_SELECT;
    if (panelCatchNoPoint && board.canJump(*panelCatchNoPoint, cell)) return PANEL_MOVE;
    return board.at(cell) == Hole::Peg ? PANEL_USE : PANEL_EMPTY;
  }

  void showBoard() {
    for (Cell cell : PANEL_ARR.cells()) {
      if (board.at(cell) == Hole::None) {
        PANEL_ARR[cell].hide();
      } else {
        PANEL_ARR[cell].changePanelNo(pictureOf(cell));
      }
    }
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // Cleared before the board is drawn, or the old catch would still show as selected.
    panelCatchNoPoint.reset();
    board = PegBoard(INITIAL_SET_ARR);
    showBoard();
  }

  // A cross of nine pegs, so eight jumps that take one peg each leave the last.
  const Grid<Hole> INITIAL_SET_ARR{{X, X, e, e, e, X, X},  //
                                   {X, X, e, O, e, X, X},  //
                                   {e, e, e, O, e, e, e},  //
                                   {e, O, O, O, O, O, e},  //
                                   {e, e, e, O, e, e, e},  //
                                   {X, X, e, O, e, X, X},  //
                                   {X, X, e, e, e, X, X}};
  const Grid<BasePanelMC&> PANEL_ARR =
      grid<BasePanelMC>("_glassPanel{}MC", INITIAL_SET_ARR.rows(), INITIAL_SET_ARR.columns());

  PegBoard board{INITIAL_SET_ARR};
  std::optional<Cell> panelCatchNoPoint;
};

const rt::ClipClass<GlassPanelMC> panelClass;
const rt::ClipClass<BOX_OCEAN_GLASS> boxClass;

}  // namespace
