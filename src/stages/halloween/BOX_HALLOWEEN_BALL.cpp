/*
 * Rolls two balls through a maze by four arrow buttons, with the rules left to BallMaze and the
 * clips only showing the outcome. An arrow makes the maze work out both final cells at once, and
 * each ball then slides to its cell. Until both have stopped, STATUS_BALL_MOVE steps the slides
 * and drops taps; after that the arrows come back and the maze is asked whether it is solved.
 */
#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/halloween/BallMaze.h"

namespace {

// A ball that knows its cell. The art places it on the centre of the top left cell.
class HalloWeenBallMC final : public PicturePanelMC {
 public:
  HalloWeenBallMC() : PicturePanelMC({.key = "HALLOWEEN_BALL_"}) {}

  void setOneCellLength(int length) { cellLength = length; }
  // Changes the cell but not the position on screen. moveSetGravity() reads the cell afterwards to
  // find where the slide ends.
  void ballMoveValueOnly(int row, int column) { ballPoint = {row, column}; }
  void ballMoveInstant(int row, int column) {
    moveAllStop();
    ballMoveValueOnly(row, column);
    setPosition(cellPosition());
  }
  void moveSetGravity(std::string_view se) {
    const rt::Point end = cellPosition();
    myMover.moveSetGravity(*this, end.x, end.y, se);
  }
  void moveAllStop() { myMover.moveAllStop(); }
  MyMove::Kind getMoveFlg() const { return myMover.getMoveFlg(); }
  int getBallPointX() const { return ballPoint.column; }
  int getBallPointY() const { return ballPoint.row; }

  void play_loop() { myMover.play_loop(); }
  void _remove() override {
    myMover._remove();
    PicturePanelMC::_remove();
  }

 private:
  rt::Point cellPosition() const {
    // Cells count from 1, so cell 1 lies on the reference itself; at a length of 60, column 3 lies
    // 120 to its right.
    return {referencePos.x + (getBallPointX() - 1) * cellLength,
            referencePos.y + (getBallPointY() - 1) * cellLength};
  }

  const rt::Point referencePos = position();
  int cellLength = 0;
  Cell ballPoint{1, 1};
  MyMove myMover;
};

// Four arrows roll two balls through a graveyard, until both rest on their own marks.
class BOX_HALLOWEEN_BALL final : public BOX_BASE {
 public:
  BOX_HALLOWEEN_BALL() {
    for (int no : BALL_ARR.numbers()) {
      BALL_ARR[no].changePanelNo(no);
      // Needed before a ball is placed: with the initial length of 0, every cell would fall on the
      // reference position.
      BALL_ARR[no].setOneCellLength(ONE_CELL_MOVEMENT);
    }
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    if (statusFlg == STATUS_BALL_MOVE) {
      stepBalls();
    } else if (tapped) {
      touchCheck();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STATUS_BALL_MOVE = 100;
  static constexpr int BALL_MAX = 2;
  static constexpr int BALL_RED = 1;
  static constexpr int BALL_YELLOW = 2;
  static constexpr int MOVE_BUTTON_MAX = 4;
  static constexpr int ONE_CELL_MOVEMENT = 60;

  void touchCheck() {
    for (int no : MOVE_BUTTON_ARR.numbers()) {
      if (!MOVE_BUTTON_ARR[no].hitTestBounds(touchPoint)) continue;
      // The arrow stays hidden while the balls roll, until releaseButtons().
      MOVE_BUTTON_ARR[no].hide();
      playSE("SE_SWITCH_DOWN");
      moveCheckBalls(DIRECTION_ARR[no]);
    }
  }

  void moveCheckBalls(Direction direction) {
    maze.roll(direction);
    for (int no : BALL_ARR.numbers()) {
      BALL_ARR[no].ballMoveValueOnly(cellOf(no).row, cellOf(no).column);
      BALL_ARR[no].moveSetGravity("SE_WOOD_COLLISION");
    }
    setInputEnabled(false);
    changeSceneMode(STATUS_BALL_MOVE);
  }

  void stepBalls() {
    for (HalloWeenBallMC& ball : BALL_ARR) ball.play_loop();
    // One ball may stop sooner than the other. The buttons wait for both.
    if (BALL_ARR[BALL_RED].getMoveFlg() || BALL_ARR[BALL_YELLOW].getMoveFlg()) return;
    releaseButtons();
    playSE("SE_SWITCH_UP");
    if (maze.isSolved()) solved();
    changeSceneMode(STATUS_TAIKI);
  }

  void releaseButtons() {
    showAll(MOVE_BUTTON_ARR);
    setInputEnabled(true);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // The maze goes first, because cellOf() reads the start cells from it.
    maze = {};
    for (int no : BALL_ARR.numbers()) {
      BALL_ARR[no].ballMoveInstant(cellOf(no).row, cellOf(no).column);
    }
    // If a roll is cut short here, an arrow is still hidden and input is still off.
    releaseButtons();
  }

  Cell cellOf(int ball) const { return ball == BALL_RED ? maze.red : maze.yellow; }

  const Numbered<Direction> DIRECTION_ARR{Direction::Up, Direction::Down, Direction::Left,
                                          Direction::Right};
  const Numbered<HalloWeenBallMC&> BALL_ARR = numbered<HalloWeenBallMC>("_ball{}MC", BALL_MAX);
  const Clips MOVE_BUTTON_ARR = arts("_move{}BtnMC", MOVE_BUTTON_MAX);

  BallMaze maze;
};

const rt::ClipClass<HalloWeenBallMC> ballClass;
const rt::ClipClass<BOX_HALLOWEEN_BALL> boxClass;

}  // namespace
