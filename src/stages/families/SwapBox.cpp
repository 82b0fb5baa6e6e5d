/*
 * Keeps at most one panel selected and turns each touch into a selection, a release or an
 * exchange. The second touch drops the selection before anything else, and an exchange is followed
 * by the test for the win. By default only the picture numbers change places, and the panels stay
 * where they are.
 */
#include "stages/families/SwapBox.h"

SwapBox::SwapBox(Rules boxRules)
    : rules(std::move(boxRules)),
      PANEL_ARR(grid<BasePanelMC>(rules.panel, rules.start.size() / rules.columns, rules.columns)
                    .items()),
      markerMC(rules.marker.empty() ? nullptr : &art(rules.marker)) {
  parkMarker();
}

void SwapBox::play_loop() {
  handleTouch(take(buttonFlg));
  BOX_BASE::play_loop();
}

void SwapBox::handleTouch(int touched) {
  if (touched == BOX_TAPPED) {
    for (int no : PANEL_ARR.numbers()) {
      // If a member lets a tap go on after Selected, a tap where panels 2 and 3 overlap selects 2
      // and at once exchanges it with 3.
      if (isUnder(no, touchPoint) && !tapGoesOnAfter(touchPanel(no))) return;
    }
  } else if (PANEL_ARR.has(touched)) {
    touchPanel(touched);
  }
}

SwapBox::Outcome SwapBox::touchPanel(int no) {
  if (!selectNo) {
    if (!canSelect(no)) return Outcome::Ignored;
    selectNo = no;
    showSelection(no);
    playSE(rules.sounds.select);
    return Outcome::Selected;
  }

  // Copied first, because `unselect` empties `selectNo`.
  const int selected = *selectNo;
  unselect();
  if (no == selected) {
    playSE(rules.sounds.unselect);
    return Outcome::Unselected;
  }
  exchange(selected, no);
  playSE(rules.sounds.exchange);
  if (isSolved()) solved();
  return Outcome::Exchanged;
}

void SwapBox::unselect() {
  // Does nothing when no panel is selected, so a reset may call it at any time.
  if (const auto no = std::exchange(selectNo, std::nullopt)) hideSelection(*no);
}

bool SwapBox::isUnder(int no, rt::Point onStage) const {
  return PANEL_ARR[no].hitTestBounds(onStage);
}

void SwapBox::showSelection(int no) {
  if (markerMC) showAt(*markerMC, PANEL_ARR[no].position() + rules.markerOffset);
}

void SwapBox::hideSelection(int /*no*/) { parkMarker(); }

void SwapBox::parkMarker() {
  // Without a marker name the pointer is null, and the default showing and hiding have no effect.
  if (!markerMC) return;
  park(*markerMC);
  if (rules.markerParkedY) markerMC->setY(*rules.markerParkedY);
}

void SwapBox::exchange(int selected, int other) {
  // Kept aside because the next line overwrites it: pictures 4 and 7 become 7 and 4.
  const int picture = PANEL_ARR[selected].getPanelNo();
  PANEL_ARR[selected].changePanelNo(PANEL_ARR[other].getPanelNo());
  PANEL_ARR[other].changePanelNo(picture);
}

bool SwapBox::isSolved() const { return panelNumbers(PANEL_ARR) == rules.answer; }

void SwapBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  resetSelection();
  changePanelNumbers(PANEL_ARR, rules.start);
}
