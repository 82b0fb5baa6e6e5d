/*
 * Keeps two tabs of which at most one is selected, and reports presses to the scene through flags.
 * A press is latched, play_loop turns it into a flag if the tab is idle, and the scene answers
 * with openHintPop or openAnserPop after it has turned the popup's page. The tab's frame is the
 * state that all of this reads.
 */
#include "game/play/HeaderOtherMC.h"

#include <utility>

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "game/Pro.h"

namespace {

constexpr double PRESS_SCALE = 0.9;
constexpr int STATUS_NOT_SELECTED = 1;
constexpr int STATUS_SELECTING = 2;

const rt::ClipClass<HeaderOtherMC> headerClass;

bool isIdle(const rt::MovieClip& tab) { return tab.currentFrame() == STATUS_NOT_SELECTED; }

// Only the tab's own switch changes: its children stay off, so that the tab is what gets pressed.
void setSelected(rt::MovieClip& tab, bool selected) {
  tab.gotoAndStop(selected ? STATUS_SELECTING : STATUS_NOT_SELECTED);
  tab.setPointerEnabled(!selected);
}

void switchTo(rt::MovieClip& tab, rt::MovieClip& other) {
  if (isIdle(tab)) setSelected(other, false);
  // With the hint on frame 1 and the answer on 2, switching to the hint leaves them on 2 and 1.
  // Called for a tab that is already selected, it would deselect that tab and leave the other
  // alone.
  setSelected(tab, isIdle(tab));
}

}  // namespace

HeaderOtherMC::HeaderOtherMC() : main(*Main::getInstance()) {
  addTab(hintBtn, Button::BUTTON_HINT);
  addTab(answerBtn, Button::BUTTON_ANSER);
  setY(y() + main.pro->getStdY());
}

void HeaderOtherMC::addTab(rt::MovieClip& tab, Button code) {
  main.buttonManager->addEventListenerDownUp(
      tab, [this, code](const rt::PointerEvent&) { buttonFlg = code; }, PRESS_SCALE);
  Tutility::toEnabled(tab.child("_notSelectedMC"), false);
  Tutility::toEnabled(tab.child("_selectingMC"), false);
}

void HeaderOtherMC::play_loop() {
  const Button button = std::exchange(buttonFlg, Button::NONE);
  // The idle check keeps a press on the page already shown from reaching switchTo, which would
  // turn its tab off.
  if (button == Button::BUTTON_HINT && isIdle(hintBtn)) hintFlg = true;
  if (button == Button::BUTTON_ANSER && isIdle(answerBtn)) anserFlg = true;
}

void HeaderOtherMC::openHintPop() {
  hintFlg = false;
  switchTo(hintBtn, answerBtn);
}

void HeaderOtherMC::openAnserPop() {
  anserFlg = false;
  switchTo(answerBtn, hintBtn);
}

void HeaderOtherMC::resetButtonStatus() {
  setSelected(hintBtn, false);
  setSelected(answerBtn, false);
}

void HeaderOtherMC::_remove() { main.mcInBmpDisposer->deleteDisplayObject(*this, false); }
