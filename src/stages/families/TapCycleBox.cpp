/*
 * Steps one panel for each touch and compares all the pictures with the answer right afterwards. A
 * touch comes either as the number of a panel or as a tap on the whole box, whose point then
 * decides the panel. A reset restores the pictures without testing them.
 */
#include "stages/families/TapCycleBox.h"

TapCycleBox::TapCycleBox(Rules boxRules)
    : rules(std::move(boxRules)),
      PANEL_ARR(rules.names.empty()
                    ? numbered<BasePanelMC>(rules.panel, rules.answer.size(), rules.answer.first())
                    : listed<BasePanelMC>(rules.panel, rules.names)) {}

void TapCycleBox::play_loop() {
  const int touched = take(buttonFlg);
  if (touched == BOX_TAPPED) {
    touchCheck(touchPoint);
  } else if (PANEL_ARR.has(touched)) {
    stepPanel(touched);
  }
  BOX_BASE::play_loop();
}

void TapCycleBox::touchCheck(rt::Point onStage) {
  if (const auto no = firstHit(PANEL_ARR, onStage)) stepPanel(*no);
}

void TapCycleBox::stepPanel(int no) {
  PANEL_ARR[no].nextPanelNo();
  playSE(rules.sound);
  // Tested after the step, so the touch that completes the answer opens the box.
  if (isSolved()) solved();
}

bool TapCycleBox::isSolved() const { return panelNumbers(PANEL_ARR) == rules.answer; }

void TapCycleBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  if (rules.start.empty()) {
    for (BasePanelMC& panel : PANEL_ARR) panel.resetPanel();
  } else {
    changePanelNumbers(PANEL_ARR, rules.start);
  }
}
