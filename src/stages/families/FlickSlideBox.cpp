/*
 * Turns a press and the moves after it into the slide of a piece. The press picks the piece and
 * notes the time, and a move that goes far enough soon enough slides it on the board. The board
 * changes at once, the clip glides after it, and the win is tested at the landing.
 */
#include "stages/families/FlickSlideBox.h"

#include "framework/display/MyMove.h"
#include "framework/input/MyClickManager.h"
#include "runtime/system/Clock.h"
#include "stages/families/Swipe.h"

FlickSlideBox::FlickSlideBox(Rules boxRules)
    : rules(std::move(boxRules)),
      board(rules.start),
      PANEL_ARR(arts(rules.piece, board.pieceCount())) {
  clickManager.addEventListenerDown(*this, latching(buttonDownFlg, GAMEN_DOWN, touchPoint));
  clickManager.addEventListenerMove(*this, latching(touchFlg, GAMEN_MOVE, movePoint));
}

void FlickSlideBox::play_loop() {
  // Both latches are emptied before the early return, or a touch made during a slide would act
  // after it.
  const bool pressed = take(buttonDownFlg) != 0;
  const bool moved = take(touchFlg) != 0;
  stepMovers();
  if (anyMoving()) return;
  handleTouch(pressed, moved);
  BOX_BASE::play_loop();
}

void FlickSlideBox::handleTouch(bool pressed, bool moved) {
  if (pressed) catchPiece();
  if (!moved || !catchPanelNo) return;
  // A move 500 ms after the press still counts, and one at 501 lets the piece go.
  if (rt::milliseconds() - touchDownTime > MOVE_JUDG_TIME) {
    catchPanelNo.reset();
  } else {
    moveCheck(*catchPanelNo);
  }
}

void FlickSlideBox::catchPiece() {
  for (int piece : PANEL_ARR.numbers()) {
    if (!isUnder(piece, touchPoint)) continue;
    catchPanelNo = piece;
    touchDownTime = rt::milliseconds();
    return;
  }
}

bool FlickSlideBox::isUnder(int piece, rt::Point onStage) const {
  return PANEL_ARR[piece].hitTestBounds(onStage);
}

std::optional<Direction> FlickSlideBox::flickDirection(int /*piece*/, rt::Point offset) const {
  return directionOf(offset, MOVE_JUDG_LENGTH);
}

void FlickSlideBox::moveCheck(int piece) {
  const auto direction = flickDirection(piece, movePoint - touchPoint);
  if (!direction || board.slide(piece, *direction) == 0) return;

  playSE("SE_WOOD_TAP");
  // `slide` has already moved the piece on the board, so this is where it lands.
  const rt::Point end = positionOf(piece);
  panelMover.moveSet(PANEL_ARR[piece], end.x, end.y, 0.5, [this] {
    if (isSolved()) solved();
  });
}

rt::Point FlickSlideBox::positionOf(int piece) const {
  // This throws for a number without a cell, so the start layout must number its pieces without
  // gaps.
  const Cell cell = board.firstCellOf(piece).value();
  return rules.referencePoint + rt::Point{cell.column - 1.0, cell.row - 1.0} * rules.cellSize;
}

void FlickSlideBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  stopMovers();
  board = SlideBoard(rules.start);
  for (int piece : PANEL_ARR.numbers()) PANEL_ARR[piece].setPosition(positionOf(piece));
}
