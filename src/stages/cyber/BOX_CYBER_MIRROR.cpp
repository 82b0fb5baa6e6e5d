/*
 * Moves two faces in step over two boards that share one position. Releasing an arrow sets the
 * target cell and the size of a hop, stepFaces carries the faces there over several frames, and
 * faceAlignmentProcess then looks up the cell on both boards. A skull on either starts an
 * animation that ends in a reset, and the goal on both solves the box. Only the left face's
 * position is worked out; the right one follows at a fixed distance.
 */
#include "stages/BOX_BASE.h"

namespace {

constexpr int PATTERN_NONE = 0;
constexpr int PATTERN_START = 1;
constexpr int PATTERN_END = 2;
constexpr int PATTERN_SKULL = 100;

// Two faces on two boards follow the same arrows. A skull on either board sends both home.
class BOX_CYBER_MIRROR final : public BOX_BASE {
 public:
  BOX_CYBER_MIRROR() {
    latchPushes(numbered("_button{}HitAreaMC", BUTTON_ARR.size()), buttonOutFlg);
    restFaces();
  }

  void play_loop() override {
    // Emptied on every frame, so arrows used during a move or the skull animation are dropped and
    // not queued.
    const int pressed = take(buttonDownFlg);
    const int released = take(buttonUpFlg);
    const int slidOff = take(buttonOutFlg);
    // This has to be tested first: the move is already at End while the skull animation plays, and
    // the arrows would work otherwise.
    if (skullAnimFlg) {
      if (countUp(skullAnimCnt, steps(3))) boxResetProcess();
    } else if (moveProcessFlg == MoveProcess::Action) {
      stepFaces();
      if (moveProcessFlg == MoveProcess::AllEnd) return;
    } else if (moveProcessFlg == MoveProcess::End) {
      if (pressed != 0) {
        BUTTON_ARR[pressed].hide();
        playSE("SE_LIGHT_UP");
      }
      if (released != 0) {
        BUTTON_ARR[released].show();
        faceMoveCheck(BUTTON_DIRECTIONS[released]);
      }
      // Sliding off an arrow brings its picture back without making a move.
      if (slidOff != 0) BUTTON_ARR[slidOff].show();
    }
    BOX_BASE::play_loop();
  }

 private:
  // At rest, hopping to the next cell, and on the goal.
  enum class MoveProcess { End, Action, AllEnd };

  static constexpr double FACE_MOVE_LENGTH = 50;
  static constexpr double FACE_MIRROR_LENGTH = 220;
  static constexpr int MOVE_PROCESS_MAX = 3;  // Hops from one cell to the next.
  static constexpr Cell faceFirstPoint{3, 1};

  void faceMoveCheck(Direction direction) {
    const Cell target = facePoint.moved(direction);
    // A move off the board is ignored. Both boards are four by four, so asking the left one is
    // enough.
    if (!LEFT_PANEL_PATTERN.has(target)) return;
    const rt::Point way = placeOf(target) - placeOf(facePoint);
    // A move to the right covers {50, 0}, so each of the three hops adds about 16.67 to x.
    faceMovement = {way.x / MOVE_PROCESS_MAX, way.y / MOVE_PROCESS_MAX};
    facePoint = target;
    moveProcessFlg = MoveProcess::Action;
    moveProcessCnt = moveProcessNum = 0;
  }

  void stepFaces() {
    if (++moveProcessCnt < steps(1) * 0.5) return;
    moveProcessCnt = 0;
    placeFaces(FACE_ARR[1].position() + faceMovement);
    playSE("SE_FACE_MOVE");
    if (!countUp(moveProcessNum, MOVE_PROCESS_MAX)) return;
    moveProcessFlg = MoveProcess::End;
    faceAlignmentProcess();
  }

  void faceAlignmentProcess() {
    // The hops add up rounded fractions. Placing the faces from the cell itself keeps the error
    // from growing from move to move.
    placeFaces(placeOf(facePoint));
    const int left = LEFT_PANEL_PATTERN[facePoint];
    const int right = RIGHT_PANEL_PATTERN[facePoint];
    if (left == PATTERN_SKULL || right == PATTERN_SKULL) {
      skullAnimFlg = true;
      skullAnimCnt = 0;
      for (rt::MovieClip& face : FACE_ARR) face.gotoAndPlay("LOOP_POINT");
      playSE("SE_FAILURE");
    } else if (left == PATTERN_END && right == PATTERN_END) {
      moveProcessFlg = MoveProcess::AllEnd;
      solved();
    }
  }

  rt::Point placeOf(Cell cell) const {
    // The offset is counted from row 1, column 1, so the starting cell at row 3, column 1 lies at
    // {0, 100} from where the left face is drawn.
    return faceFirstPos +
           rt::Point{(cell.column - 1) * FACE_MOVE_LENGTH, (cell.row - 1) * FACE_MOVE_LENGTH};
  }

  void placeFaces(rt::Point left) {
    FACE_ARR[1].setPosition(left);
    FACE_ARR[2].setPosition(left + rt::Point{FACE_MIRROR_LENGTH, 0});
  }

  void restFaces() {
    for (rt::MovieClip& face : FACE_ARR) face.gotoAndStop("STANDARD_POINT");
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    facePoint = faceFirstPoint;
    skullAnimFlg = false;
    skullAnimCnt = 0;
    moveProcessFlg = MoveProcess::End;
    moveProcessCnt = moveProcessNum = 0;
    // A button that went down as a move began has lost its release.
    showAll(BUTTON_ARR);
    restFaces();
    // Puts both faces back on the starting cell. That cell is neither a skull nor the goal on
    // either board, so nothing else is set off, but facePoint has to be set before the call.
    faceAlignmentProcess();
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    playSE("SE_ANSER_REINFORC");
  }

  // With the skulls of both boards laid over each other, the free cells form a single line from
  // start to goal: down, right, right, up, right, up, up, left, left, down.
  const Grid<int> LEFT_PANEL_PATTERN{{PATTERN_NONE, PATTERN_NONE, PATTERN_NONE, PATTERN_NONE},
                                     {PATTERN_SKULL, PATTERN_END, PATTERN_SKULL, PATTERN_NONE},
                                     {PATTERN_START, PATTERN_NONE, PATTERN_NONE, PATTERN_NONE},
                                     {PATTERN_NONE, PATTERN_NONE, PATTERN_NONE, PATTERN_NONE}};
  const Grid<int> RIGHT_PANEL_PATTERN{{PATTERN_SKULL, PATTERN_NONE, PATTERN_NONE, PATTERN_NONE},
                                      {PATTERN_NONE, PATTERN_END, PATTERN_NONE, PATTERN_NONE},
                                      {PATTERN_START, PATTERN_SKULL, PATTERN_NONE, PATTERN_NONE},
                                      {PATTERN_NONE, PATTERN_NONE, PATTERN_NONE, PATTERN_SKULL}};
  // Listed by button number, so button 1 is Up and button 4 is Right.
  const Numbered<Direction> BUTTON_DIRECTIONS{Direction::Up, Direction::Down, Direction::Left,
                                              Direction::Right};
  const Clips BUTTON_ARR = arts("_button{}MC", BUTTON_DIRECTIONS.size());
  const Clips FACE_ARR = arts("_face{}MC", 2);
  const rt::Point faceFirstPos = FACE_ARR[1].position();  // The left board's first cell.

  Cell facePoint = faceFirstPoint;  // The new cell, from the start of a move.
  rt::Point faceMovement;
  MoveProcess moveProcessFlg = MoveProcess::End;
  int moveProcessCnt = 0;
  int moveProcessNum = 0;
  bool skullAnimFlg = false;
  int skullAnimCnt = 0;
};

const rt::ClipClass<BOX_CYBER_MIRROR> boxClass;

}  // namespace
