/*
 * Keeps a count of each dial's position and lets the picture catch up with it. A press raises the
 * count at once and starts the turn. Each landing tests for the win.
 */
#include "stages/families/DialBox.h"

#include "framework/display/MyMove.h"

DialBox::DialBox(Rules boxRules)
    : rules(std::move(boxRules)),
      DIAL_ARR(arts(rules.dial, rules.answer.size())),
      HIT_AREA_ARR(numbered(rules.hitArea, DIAL_ARR.size())),
      MOVE_ARR(makeMovers(DIAL_ARR.size())) {
  latchPresses(HIT_AREA_ARR);
  placeDials();
}

void DialBox::play_loop() {
  const int pressed = take(buttonFlg);
  stepMovers();
  if (pressed != 0) turn(pressed);
  BOX_BASE::play_loop();
}

void DialBox::turn(int no) {
  // With 8 positions, a dial at 7 goes to (7 + 1) % 8 = 0.
  PUSH_NUM_ARR[no] = (PUSH_NUM_ARR[no] + 1) % rules.positions;
  MOVE_ARR[no].moveRotationSet(DIAL_ARR[no], rotationAngle(), rules.turnSeconds, [this, no] {
    dialRested(no);
    turntableAnsCheck();
  });
  dialStarted(no);
}

void DialBox::turntableAnsCheck() {
  playSE("SE_SWITCH_UP");
  // The counts run ahead of the pictures, so without the first test the box could open mid-turn.
  if (!anyMoving() && PUSH_NUM_ARR == rules.answer) solved();
}

void DialBox::placeDials() {
  PUSH_NUM_ARR = rules.start;
  for (int no : DIAL_ARR.numbers()) DIAL_ARR[no].setRotation(rotationAngle() * PUSH_NUM_ARR[no]);
}

void DialBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  stopMovers();
  placeDials();
  for (int no : DIAL_ARR.numbers()) dialRested(no);
}
