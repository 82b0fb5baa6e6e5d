/*
 * Keeps a count of quarter turns for each tile and derives the rotations from the counts. A tap
 * raises one count and hands over to `showTurn`, which by default settles at once. Settling
 * redraws all tiles and then compares the counts with the answer.
 */
#include "stages/families/QuarterTurnBox.h"

#include "framework/display/Tutility.h"

QuarterTurnBox::QuarterTurnBox(Rules boxRules)
    : rules(std::move(boxRules)),
      PANEL_ARR(grid(rules.tile, rules.answer.size() / rules.columns, rules.columns).items()),
      PANEL_ROTATION_ARR(Numbered<int>::filled(PANEL_ARR.size(), 0)) {
  for (rt::MovieClip& tile : PANEL_ARR) Tutility::toEnabled(tile, false);
  latchBoxTaps();
}

void QuarterTurnBox::play_loop() {
  panelTouchCheck();
  BOX_BASE::play_loop();
}

void QuarterTurnBox::panelTouchCheck() {
  if (take(buttonFlg) != BOX_TAPPED) return;
  const auto no = firstHit(PANEL_ARR, touchPoint);
  if (!no) return;

  int& turns = PANEL_ROTATION_ARR[*no];
  // The fourth tap brings a tile from 3 back to 0, so an upright tile has just one count.
  turns = turns < ROTATION_MAX ? turns + 1 : 0;
  playSE(rules.sound);
  showTurn(*no);
}

void QuarterTurnBox::settle() {
  panelAlignmentProcess();
  if (isSolved()) solved();
}

void QuarterTurnBox::panelAlignmentProcess() {
  for (int no : PANEL_ARR.numbers()) {
    PANEL_ARR[no].setRotation(ONE_ROTATION * PANEL_ROTATION_ARR[no]);
  }
}

bool QuarterTurnBox::isSolved() const {
  for (int no : PANEL_ARR.numbers()) {
    // ANY_TURN is no real count and would fail the comparison, so it is ruled out first.
    if (rules.answer[no] != ANY_TURN && rules.answer[no] != PANEL_ROTATION_ARR[no]) return false;
  }
  return true;
}

void QuarterTurnBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  for (int no : PANEL_ARR.numbers()) {
    PANEL_ROTATION_ARR[no] = rules.start.empty() ? 0 : rules.start[no];
  }
  if (rules.judgedAtReset) {
    settle();
  } else {
    panelAlignmentProcess();
  }
}
