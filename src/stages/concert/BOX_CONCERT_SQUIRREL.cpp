/*
 * Links four arrow buttons to an AcornField, which decides each step, and to the clips that show
 * it. A press hides an arrow and notes it, and the release asks the field for a step. The field
 * changes at once, and the movers then glide the clips to the cells that it already holds. Until
 * they stop, input is dropped and the base class's step is left out.
 */
#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"
#include "stages/concert/AcornField.h"

namespace {

// Four arrows walk a squirrel through an AcornField.
class BOX_CONCERT_SQUIRREL final : public BOX_BASE {
 public:
  BOX_CONCERT_SQUIRREL() { latchBoxPushes(); }

  void play_loop() override {
    const bool pressed = take(buttonDownFlg) != 0;
    const bool released = take(buttonUpFlg) != 0;
    if (anyMoving()) {
      stepMovers();
      // Asked once for each walk, in the step in which the last mover stops, so the squirrel is
      // seen to arrive first.
      if (!anyMoving() && field.isSolved()) solved();
      return;
    }
    if (pressed) {
      // Arrows count from 1, so 0 can stand for a press that hit none of them.
      touchedFlg = firstHit(MOVE_BTN_ARR, touchPoint).value_or(0);
      if (touchedFlg != 0) MOVE_BTN_ARR[touchedFlg].hide();
    }
    if (released) releaseButton();
    BOX_BASE::play_loop();
  }

 private:
  // The press is used up here, so that the release of one that was lost in a move does nothing.
  void releaseButton() {
    showAll(MOVE_BTN_ARR);
    const int button = take(touchedFlg);
    if (button == 0) return;
    playSE("SE_SWITCH_UP");
    const auto step = field.panelCheck(BUTTON_DIRECTIONS[button]);
    if (!step) return;
    glide(squirrelMover, squirrelMC, field.squirrel());
    // The acorn is found again by its code, which works because each acorn's code stands on the
    // field once.
    if (const auto acorn = step->pushedAcorn) {
      glide(acornMover, BROWN_ACORN_ARR[*acorn], field.cellOf(*acorn));
    }
  }

  // Cells count from 1 and nothing is taken off, so the first lies one cell length from the
  // origin. With a length of 80, row 4, column 2 is at x 160, y 320.
  rt::Point placeOf(Cell cell) const {
    return {static_cast<double>(cell.column * oneCellLength),
            static_cast<double>(cell.row * oneCellLength)};
  }

  void glide(MyMove& mover, rt::MovieClip& piece, Cell cell) {
    const rt::Point place = placeOf(cell);
    mover.moveSet(piece, place.x, place.y, 0.5);
  }

  void solved() override {
    BOX_BASE::solved();
    squirrelMC.hide();
    // Both clips are children of moveAreaMC, so the position can be handed over as it is.
    showAt(squirrelClearMC, squirrelMC.position());
    playSE("SE_EAT");
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    moveAreaMC.hide();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    squirrelClearMC.hide();
    touchedFlg = 0;
    showAll(MOVE_BTN_ARR);
    // A glide left running would carry its piece away from the place given below.
    stopMovers();
    field = AcornField(PANEL_INITIAL_NO_ARR);
    for (int no : BROWN_ACORN_ARR.numbers()) {
      BROWN_ACORN_ARR[no].setPosition(placeOf(field.cellOf(no)));
    }
    goldenAcornMC.setPosition(placeOf(field.cellOf(AcornField::PANEL_GOLDEN_ACORN)));
    squirrelMC.setPosition(placeOf(field.squirrel()));
  }

  // The codes 1 to 10 and 100 must all be here, since the reset looks up each of them and cellOf
  // throws for one that is absent.
  const Grid<int> PANEL_INITIAL_NO_ARR{{1, 0, 2, 0, 0},      //
                                       {101, 0, 101, 0, 3},  //
                                       {0, 0, 4, 0, 0},      //
                                       {5, 6, 0, 7, 8},      //
                                       {100, 9, 0, 10, 0}};
  const Numbered<Direction> BUTTON_DIRECTIONS{Direction::Up, Direction::Down, Direction::Left,
                                              Direction::Right};
  const Clips MOVE_BTN_ARR = arts("_move{}Btn", BUTTON_DIRECTIONS.size());
  const Clips BROWN_ACORN_ARR =
      numbered("_moveAreaMC._brownAcorn{}MC", AcornField::PANEL_BROWN_ACORN_9);
  rt::MovieClip& moveAreaMC = art("_moveAreaMC");
  rt::MovieClip& squirrelMC = moveAreaMC.child("_squirrelMC");
  rt::MovieClip& squirrelClearMC = moveAreaMC.child("_squirrelClearMC");
  rt::MovieClip& goldenAcornMC = moveAreaMC.child("_goldenAcornMC");
  // A cell is as wide as the squirrel, cut to a whole number, so squirrelMC must be declared
  // above.
  const int oneCellLength = static_cast<int>(squirrelMC.width());
  MyMove& squirrelMover = makeMover();
  MyMove& acornMover = makeMover();

  AcornField field{PANEL_INITIAL_NO_ARR};
  int touchedFlg = 0;  // The arrow that is held.
};

const rt::ClipClass<BOX_CONCERT_SQUIRREL> boxClass;

}  // namespace
