/*
 * Runs a sliding puzzle on a four by four grid. PANEL_NO_ARR says which pan lies in each cell,
 * while a pan's own panel number is its paint and travels with it. play_loop matches a tap to a
 * pan, and if the gap is beside it the two swap in the grid and the mover slides the picture after
 * them. Taps have no effect until the slide ends, when the mover's callback looks for a finished
 * board.
 */
#include <algorithm>

#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

struct BlockPanelMC final : PicturePanelMC {
  BlockPanelMC() : PicturePanelMC({.key = "PAINTER_BLOCK_PANEL_"}) {}
};

// Fifteen pans of watercolour and one gap. A tap slides a pan into the gap, until each row holds
// one paint.
class BOX_PAINTER_BLOCK final : public BOX_BASE {
 public:
  BOX_PAINTER_BLOCK() {
    changePanelNumbers(PANEL_ARR, PANEL_INIT_NO.items());
    latchBoxTaps();
  }

  void play_loop() override {
    // The tap is taken before the status is looked at, so one made during a slide is used up and
    // does not start another move afterwards.
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    if (statusFlg == STATUS_MOVE) {
      stepMovers();
    } else if (tapped) {
      touchCheck();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STATUS_MOVE = 100;
  static constexpr int PANEL_MAX = 15;
  static constexpr int ONE_LINE_MAX = 4;
  static constexpr double SELL_MOVE_LENGTH = 100;
  static constexpr int HOLE = 0;
  static constexpr Cell LAST_CELL{ONE_LINE_MAX, ONE_LINE_MAX};

  void touchCheck() {
    for (Cell cell : PANEL_NO_ARR.cells()) {
      const int pan = PANEL_NO_ARR[cell];
      if (pan != HOLE && PANEL_ARR[pan].hitTestBounds(touchPoint)) return moveDirectionCheck(cell);
    }
  }

  void moveDirectionCheck(Cell from) {
    for (Direction direction : ALL_DIRECTIONS) {
      const Cell to = from.moved(direction);
      if (!PANEL_NO_ARR.has(to) || PANEL_NO_ARR[to] != HOLE) continue;

      // The grid is ahead of the picture from here on: the tapped pan is now found under to, which
      // is why the mover is given PANEL_NO_ARR[to].
      std::swap(PANEL_NO_ARR[from], PANEL_NO_ARR[to]);
      const rt::Point end = positionOf(to);
      panelMove.moveSet(PANEL_ARR[PANEL_NO_ARR[to]], end.x, end.y, 0.5, [this] {
        changeSceneMode(STATUS_TAIKI);
        if (isSolved()) solved();
      });
      changeSceneMode(STATUS_MOVE);
      playSE("SE_WOOD_TAP");
      return;
    }
  }

  bool isSolved() const {
    return std::ranges::all_of(PANEL_NO_ARR.cells(), [this](Cell cell) {
      const int pan = PANEL_NO_ARR[cell];
      // Two pans of one paint may change places within a row, as the paint is compared and not the
      // pan number. The gap has to be back in the last cell.
      return pan == HOLE ? cell == LAST_CELL : PANEL_ARR[pan].getPanelNo() == cell.row;
    });
  }

  rt::Point positionOf(Cell cell) const {
    // Row 2, column 3 lies 200 along x and 100 along y from the first cell.
    return referencePoint + rt::Point{cell.column - 1.0, cell.row - 1.0} * SELL_MOVE_LENGTH;
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // A slide still under way would otherwise carry its pan off again after the pans have been put
    // back.
    stopMovers();
    PANEL_NO_ARR[LAST_CELL] = HOLE;
    for (int pan : PANEL_ARR.numbers()) {
      const Cell home = PANEL_NO_ARR.cellOf(pan);
      PANEL_NO_ARR[home] = pan;
      PANEL_ARR[pan].setPosition(positionOf(home));
    }
  }

  // The paint of the pan that starts in each cell. Row n wants paint n.
  const Grid<int> PANEL_INIT_NO{{3, 2, 1, 1},  //
                                {2, 3, 1, 1},
                                {3, 4, 2, 2},
                                {4, 3, 4, HOLE}};
  const Panels PANEL_ARR = numbered<BasePanelMC>("_panel{}MC", PANEL_MAX);
  // Read once, while pan 1 still stands where the art puts it. PANEL_ARR has to be declared above
  // this.
  const rt::Point referencePoint = PANEL_ARR[1].position();
  MyMove& panelMove = makeMover();

  // The number of the pan in each cell.
  Grid<int> PANEL_NO_ARR = Grid<int>::filled(ONE_LINE_MAX, ONE_LINE_MAX, HOLE);
};

const rt::ClipClass<BlockPanelMC> panelClass;
const rt::ClipClass<BOX_PAINTER_BLOCK> boxClass;

}  // namespace
