/*
 * Runs a sliding puzzle whose tiles also have to stand upright. Listeners latch touches, and
 * play_loop takes one a step: a press catches a tile, then a drag slides it or a quick release
 * turns it. The grid and the tile's angle change at once, while the mover or the zoom turn shows
 * the change over later steps. The win is tested when that motion ends, and touches taken
 * meanwhile are dropped.
 */
#include <cstdint>

#include "app/Main.h"
#include "framework/input/MyClickManager.h"
#include "runtime/system/Clock.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/families/Swipe.h"
#include "stages/families/ZoomTurn.h"

namespace {

// A square of the photograph, which stands at a number of quarter turns clockwise.
class PhotoPanelMC final : public PicturePanelMC {
 public:
  PhotoPanelMC() : PicturePanelMC({.key = "LIFE_PHOTO_PANEL_"}) {}

  void changePanelRotation(int angle) {
    // Quarter turns from 0 to 3, so 3 stands for 270 degrees and 0 for upright.
    panelAngle = angle;
    instantRotation();
  }
  // Only counts the turn. Showing it is the box's work.
  void changePanelRotationPlus() { panelAngle = panelAngle < ROTATION_MAX ? panelAngle + 1 : 0; }
  void instantRotation() { setRotation(panelAngle * ZoomTurn::ONE_ROTATION); }
  bool getCorrectAngle() const { return panelAngle == 0; }

 private:
  static constexpr int ROTATION_MAX = 3;

  int panelAngle = 0;
};

// A family photograph in fifteen tiles. A drag slides a tile into the gap, and a tap turns it.
class BOX_LIFE_PHOTO final : public BOX_BASE {
 public:
  BOX_LIFE_PHOTO() {
    // A picture belongs to its tile for good: sliding and resetting move the tile, never the
    // picture.
    for (int tile : PANEL_ARR.numbers()) PANEL_ARR[tile].changePanelNo(PANEL_INIT_NO[tile]);
    placeTiles();
    clickManager.addEventListenerDown(*this, latching(touchFlg, GAMEN_DOWN, touchPoint));
    clickManager.addEventListenerUP(*this, latching(touchFlg, GAMEN_UP));
    clickManager.addEventListenerMove(*this, latching(touchFlg, GAMEN_MOVE, movePoint));
  }

  void play_loop() override {
    // Taken before the branches, so that a touch made during a slide or a turn is used up rather
    // than acted on afterwards.
    const int touch = take(touchFlg);
    if (panelMover.isMoving()) {
      panelMover.play_loop();
      if (!panelMover.isMoving()) clearCheck();
    } else if (zoomTurn.isMoving()) {
      if (zoomTurn.play_loop()) settle();
    } else if (touch == GAMEN_DOWN) {
      touchCheck();
    } else if (touch == GAMEN_MOVE && catchPanelPos) {
      moveCheck(*catchPanelPos);
    } else if (touch == GAMEN_UP && catchPanelPos) {
      upCheck(*catchPanelPos);
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int PANEL_MAX = 15;
  static constexpr int ONE_LINE_MAX = 4;
  static constexpr int GAP = 0;
  static constexpr double SELL_MOVE_LENGTH = 100;
  static constexpr double MOVE_JUDG_LENGTH = 10;
  static constexpr std::int64_t MOVE_JUDG_TIME = 500;  // Milliseconds.

  void touchCheck() {
    for (Cell cell : PANEL_NO_ARR.cells()) {
      const int tile = PANEL_NO_ARR[cell];
      // The gap has no clip, so 0 must be skipped before it is used as an index into PANEL_ARR.
      if (tile == GAP || !PANEL_ARR[tile].hitTestBounds(touchPoint)) continue;
      catchPanelPos = cell;
      touchDownTime = rt::milliseconds();
      return;
    }
  }

  void moveCheck(Cell from) {
    const auto direction = directionOf(movePoint - touchPoint, MOVE_JUDG_LENGTH);
    if (!direction) return;
    // Let go even if the way turns out to be blocked: one press tries one direction, and the
    // release after it cannot turn the tile.
    catchPanelPos.reset();
    const Cell to = from.moved(*direction);
    if (!PANEL_NO_ARR.has(to) || PANEL_NO_ARR[to] != GAP) return;

    // From here on `to` holds the tile and `from` the gap, which is why the mover looks its tile
    // up through `to`.
    std::swap(PANEL_NO_ARR[from], PANEL_NO_ARR[to]);
    const rt::Point end = positionOf(to);
    panelMover.moveSet(PANEL_ARR[PANEL_NO_ARR[to]], end.x, end.y, 0.5);
    playSE("SE_WOOD_TAP");
  }

  void upCheck(Cell cell) {
    catchPanelPos.reset();
    // A press held for more than half a second is no tap and leaves the tile as it was.
    if (rt::milliseconds() - touchDownTime > MOVE_JUDG_TIME) return;
    PhotoPanelMC& tile = PANEL_ARR[PANEL_NO_ARR[cell]];
    // The count goes first, and the angle it gives is applied to the clip in settle, once the zoom
    // turn has ended.
    tile.changePanelRotationPlus();
    zoomTurn.start(tile);
    playSE("SE_WOOD_TAP");
  }

  void settle() {
    for (PhotoPanelMC& tile : PANEL_ARR) tile.instantRotation();
    clearCheck();
  }

  void clearCheck() {
    for (const PhotoPanelMC& tile : PANEL_ARR) {
      if (!tile.getCorrectAngle()) return;
    }
    // Both tests are needed: every tile upright, and each on its own cell with the gap at the
    // bottom left.
    if (PANEL_NO_ARR == PANEL_ANS_NO) solved();
  }

  rt::Point positionOf(Cell cell) const {
    // Cells count from 1, so row 2, column 3 lies 200 right of the first tile and 100 below it.
    return referencePoint + rt::Point{cell.column - 1.0, cell.row - 1.0} * SELL_MOVE_LENGTH;
  }

  void placeTiles() {
    // Tiles 1 to 15 fill the cells in reading order, which leaves the gap at row 4, column 4.
    PANEL_NO_ARR = Grid<int>::filled(ONE_LINE_MAX, ONE_LINE_MAX, GAP);
    for (int tile : PANEL_ARR.numbers()) {
      const Cell home = PANEL_NO_ARR.cellOf(tile);
      PANEL_NO_ARR[home] = tile;
      PANEL_ARR[tile].setPosition(positionOf(home));
      PANEL_ARR[tile].changePanelRotation(PANEL_INIT_ROTATION[tile]);
    }
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // Motion has to stop before the tiles are placed, or a running slide would carry its tile on
    // from its starting cell.
    stopMovers();
    zoomTurn.stop();
    catchPanelPos.reset();
    placeTiles();
  }

  // The picture and the quarter turns of each tile. The tiles start in reading order.
  const Numbered<int> PANEL_INIT_NO{2, 7, 6, 3, 1, 5, 4, 8, 9, 11, 12, 15, 13, 10, 14};
  const Numbered<int> PANEL_INIT_ROTATION{2, 0, 0, 3, 3, 0, 0, 2, 0, 0, 2, 3, 2, 1, 1};
  // The tiles that put the pictures in order.
  const Grid<int> PANEL_ANS_NO{{5, 1, 4, 7},  //
                               {6, 3, 2, 8},
                               {9, 14, 10, 11},
                               {GAP, 13, 15, 12}};
  const Numbered<PhotoPanelMC&> PANEL_ARR = numbered<PhotoPanelMC>("_panel{}MC", PANEL_MAX);
  // Read while tile 1 still stands where the artwork put it, so this must stay below PANEL_ARR.
  const rt::Point referencePoint = PANEL_ARR[1].position();
  MyMove& panelMover = makeMover();
  ZoomTurn zoomTurn{main.fps};

  // The number of the tile on each cell.
  Grid<int> PANEL_NO_ARR = Grid<int>::filled(ONE_LINE_MAX, ONE_LINE_MAX, GAP);
  std::optional<Cell> catchPanelPos;
  std::int64_t touchDownTime = 0;
};

const rt::ClipClass<PhotoPanelMC> panelClass;
const rt::ClipClass<BOX_LIFE_PHOTO> boxClass;

}  // namespace
