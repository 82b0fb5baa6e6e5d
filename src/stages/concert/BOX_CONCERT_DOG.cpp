/*
 * Turns a record and the eight panels on it in steps of an eighth. A press hides its button and
 * notes it, and the release starts the turn. The number of the turned part changes at once, while
 * a mover brings the clip after it. Whether the box is solved is asked only when the mover has
 * finished.
 */
#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"

namespace {

// A dachshund round a record, cut into eight panels. Two buttons turn the record, and the third
// turns the panel that stands at the top.
class BOX_CONCERT_DOG final : public BOX_BASE {
 public:
  BOX_CONCERT_DOG() { latchBoxPushes(); }

  void play_loop() override {
    // Both flags are taken before the early return, so a press or release that comes during a turn
    // is dropped and does not act later.
    const bool pressed = take(buttonDownFlg) != 0;
    const bool released = take(buttonUpFlg) != 0;
    stepMovers();
    if (anyMoving()) return;
    if (pressed) pressButton();
    if (released && touchDownNo != 0) {
      showAll(BUTTON_ARR);
      actOn(take(touchDownNo));
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_ENTIRE_LEFT = 1;
  static constexpr int BUTTON_INDIVIDURL_LEFT = 2;
  static constexpr int BUTTON_ENTIRE_RIGHT = 3;
  static constexpr int ROTATION_MIN = 1;
  static constexpr int ROTATION_MAX = 8;
  static constexpr double oneMoveRotation = 360.0 / ROTATION_MAX;
  static constexpr int LEFT = -1;
  static constexpr int RIGHT = 1;

  void pressButton() {
    for (int no : BUTTON_ARR.numbers()) {
      if (!BUTTON_ARR[no].hitTestBounds(touchPoint)) continue;
      BUTTON_ARR[no].hide();
      playSE("SE_SWITCH_UP");
      touchDownNo = no;
    }
  }

  void actOn(int button) {
    if (button == BUTTON_INDIVIDURL_LEFT) {
      turn(PANEL_ARR[diskRotationNo], PANEL_ROTATION_NO_ARR[diskRotationNo], LEFT);
    } else {
      turn(diskMC, diskRotationNo, button == BUTTON_ENTIRE_LEFT ? LEFT : RIGHT);
      // The callback in turn() shows this again when the record has come to rest.
      smallRotateAreaMC.hide();
    }
  }

  void turn(rt::MovieClip& part, int& rotationNo, int way) {
    // Adding ROTATION_MAX keeps the left side of the remainder from going below 0. A left turn
    // from 1 gives (0 - 1 + 8) % 8 + 1 = 8, and a right turn from 8 gives (7 + 1 + 8) % 8 + 1 = 1.
    rotationNo = (rotationNo - ROTATION_MIN + way + ROTATION_MAX) % ROTATION_MAX + ROTATION_MIN;
    animMover.moveRotationSet(part, way * oneMoveRotation, 0.5, [this] {
      smallRotateAreaMC.show();
      if (isSolved()) solved();
    });
  }

  bool isSolved() const {
    return diskRotationNo == ROTATION_MIN &&
           PANEL_ROTATION_NO_ARR == Numbered<int>::filled(ROTATION_MAX, ROTATION_MIN);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // A turn may have begun in this very step, and would carry the record away from its number.
    stopMovers();
    smallRotateAreaMC.show();
    diskRotationNo = ROTATION_MIN;
    diskMC.setRotation(0);
    PANEL_ROTATION_NO_ARR = FIRST_PANEL_ROTATION_NO_ARR;
    for (int no : PANEL_ARR.numbers()) {
      // One step is 45 degrees, so a panel with number 6 starts at (6 - 1) * 45 = 225.
      PANEL_ARR[no].setRotation((PANEL_ROTATION_NO_ARR[no] - ROTATION_MIN) * oneMoveRotation);
    }
  }

  // PANEL_ROTATION_NO_ARR is copied from this during construction, so this must be declared first.
  const Numbered<int> FIRST_PANEL_ROTATION_NO_ARR{1, 6, 5, 8, 1, 2, 2, 2};
  const Clips BUTTON_ARR = arts("_button{}MC", BUTTON_ENTIRE_RIGHT);
  const Clips PANEL_ARR = arts("_diskMC._panel{}MC", ROTATION_MAX);
  rt::MovieClip& diskMC = art("_diskMC");
  rt::MovieClip& smallRotateAreaMC = art("_smallRotateAreaMC");
  MyMove& animMover = makeMover();

  int diskRotationNo = ROTATION_MIN;  // Also the number of the panel at the top.
  Numbered<int> PANEL_ROTATION_NO_ARR = FIRST_PANEL_ROTATION_NO_ARR;
  int touchDownNo = 0;
};

const rt::ClipClass<BOX_CONCERT_DOG> boxClass;

}  // namespace
