/*
 * Runs a small state machine from play_loop. A tap uncovers a tile next to one already shown, and
 * the far corner solves the box. A tile of status 0 shuts input off and starts a chain: a delay
 * while the mark plays, then rings of ghosts fed through PROLIFERATION_CHECK_ARR, then the reset
 * delay. boxResetProcess puts back the pictures from PANEL_STATUS_ARR, hides the tiles and turns
 * input on again.
 */
#include <algorithm>
#include <array>

#include "framework/sound/SoundMaster.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

class GhostPanelMC final : public PicturePanelMC {
 public:
  GhostPanelMC() : PicturePanelMC({.key = "HALLOWEEN_GHOST_PANEL_"}) {}

  // Hiding a tile also clears its haunted flag, so the reset leaves nothing behind that would stop
  // the next spread.
  void changeDisp(bool shown) {
    setVisible(shown);
    if (!shown) proliferationFlg = false;
  }
  bool getDispFlg() const { return visible(); }
  bool getProliferationFlg() const { return proliferationFlg; }
  void setProliferationFlg(bool haunted) { proliferationFlg = haunted; }

 private:
  bool proliferationFlg = false;  // Whether the spreading ghost has covered the tile.
};

// A dark hall, crossed one tile at a time. The cat on a tile tells how near a ghost is, and a ghost
// that is woken spreads over the floor and sends the player back to the start.
class BOX_HALLOWEEN_GHOST final : public BOX_BASE {
 public:
  BOX_HALLOWEEN_GHOST() {
    art("_backgroundMC");
    holdAt(discoveryMarkMC);
    latchBoxTaps();
  }

  void play_loop() override {
    // The tap is taken on each step, even when no branch uses it, so one made while the ghost
    // spreads is dropped and not acted on later.
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    if (statusFlg == STATUS_PROLIFERATION_DELAY) {
      if (countUp(proliferationDelayCnt, steps(1))) startSpreading();
    } else if (statusFlg == STATUS_PROLIFERATION) {
      proliferationOrder();
    } else if (tapped && statusFlg != STATUS_RESET_DELAY) {
      for (Cell cell : PANEL_ARR.cells()) {
        if (PANEL_ARR[cell].hitTestBounds(touchPoint) && adjacentCheck(cell)) uncover(cell);
      }
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STATUS_PROLIFERATION_DELAY = 100;
  static constexpr int STATUS_PROLIFERATION = 101;
  static constexpr int VERTICAL_LENGTH = 5;
  static constexpr int SIDE_LENGTH = 6;
  static constexpr int GHOST = 0;
  static constexpr Cell START{1, 1};
  static constexpr Cell GOAL{VERTICAL_LENGTH, SIDE_LENGTH};
  // The ghost reaches out clockwise from above.
  static constexpr std::array SPREAD_ORDER{Direction::Up, Direction::Right, Direction::Down,
                                           Direction::Left};

  // START needs no shown neighbour and passes just while it is hidden. Another tile needs a
  // neighbour that is shown: with START alone uncovered, (1,2) and (2,1) can be tapped.
  bool adjacentCheck(Cell cell) const {
    if (cell == START) return !PANEL_ARR[cell].getDispFlg();
    return std::ranges::any_of(ALL_DIRECTIONS, [&](Direction direction) {
      const Cell next = cell.moved(direction);
      return PANEL_ARR.has(next) && PANEL_ARR[next].getDispFlg();
    });
  }

  void uncover(Cell cell) {
    PANEL_ARR[cell].changeDisp(true);
    if (PANEL_STATUS_ARR[cell] == GHOST) {
      wakeGhost(cell);
      return;
    }
    playSE("SE_WOOD_TAP");
    if (cell == GOAL) solved();
  }

  void wakeGhost(Cell cell) {
    setInputEnabled(false);
    showAt(discoveryMarkMC, PANEL_ARR[cell].position());
    playFrom(discoveryMarkMC);
    // The woken tile alone is the first ring, so the list has to be empty before haunt adds it.
    PROLIFERATION_CHECK_ARR.clear();
    haunt(cell);
    proliferationDelayCnt = 0;
    changeSceneMode(STATUS_PROLIFERATION_DELAY);
    playSE("SE_SUPRISE");
  }

  void startSpreading() {
    putMarkAway();
    proliferationCnt = 0;
    changeSceneMode(STATUS_PROLIFERATION);
    playSE("SE_GHOST");
  }

  void proliferationOrder() {
    if (!countUp(proliferationCnt, steps(0.5) + 1)) return;
    // The ring is taken out before the loop, because haunt pushes the next ring into the same
    // vector. From a ghost at (1,4) the first pass covers (1,5), (2,4) and (1,3), while (0,4) is
    // off the grid.
    for (Cell cell : std::exchange(PROLIFERATION_CHECK_ARR, {})) {
      for (Direction direction : SPREAD_ORDER) haunt(cell.moved(direction));
    }
    const auto isHaunted = [this](Cell cell) { return PANEL_ARR[cell].getProliferationFlg(); };
    if (std::ranges::all_of(PANEL_ARR.cells(), isHaunted)) startResetDelay(steps(1));
  }

  void haunt(Cell cell) {
    // The grid test comes first, since a neighbour may not exist. Skipping haunted tiles keeps a
    // tile from being queued twice.
    if (!PANEL_ARR.has(cell) || PANEL_ARR[cell].getProliferationFlg()) return;
    GhostPanelMC& tile = PANEL_ARR[cell];
    tile.changePanelNo(GHOST);
    tile.changeDisp(true);
    tile.setProliferationFlg(true);
    PROLIFERATION_CHECK_ARR.push_back(cell);
  }

  void putMarkAway() {
    park(discoveryMarkMC);
    holdAt(discoveryMarkMC);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (Cell cell : PANEL_ARR.cells()) {
      // haunt overwrites the pictures with GHOST, but PANEL_STATUS_ARR never changes and can
      // restore them.
      PANEL_ARR[cell].changePanelNo(PANEL_STATUS_ARR[cell]);
      PANEL_ARR[cell].changeDisp(false);
    }
    putMarkAway();
    proliferationCnt = 0;
    proliferationDelayCnt = 0;
    setInputEnabled(true);
    soundMaster.stopSE("SE_GHOST");
  }

  // A safe tile holds 4 less its distance from the nearest ghost.
  const Grid<int> PANEL_STATUS_ARR{{1, 2, 3, 0, 3, 2},
                                   {2, 1, 2, 3, 2, 1},
                                   {3, 2, 1, 2, 3, 2},
                                   {0, 3, 2, 3, 0, 3},
                                   {3, 2, 1, 2, 3, 2}};
  const Grid<GhostPanelMC&> PANEL_ARR =
      grid<GhostPanelMC>("_panel{}{}MC", VERTICAL_LENGTH, SIDE_LENGTH);
  rt::MovieClip& discoveryMarkMC = art("_discoveryMarkMC");

  std::vector<Cell> PROLIFERATION_CHECK_ARR;  // The ring of tiles that the ghost covered last.
  int proliferationCnt = 0;
  int proliferationDelayCnt = 0;
};

const rt::ClipClass<GhostPanelMC> panelClass;
const rt::ClipClass<BOX_HALLOWEEN_GHOST> boxClass;

}  // namespace
