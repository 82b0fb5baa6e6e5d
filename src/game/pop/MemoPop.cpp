/*
 * Passes its delete button's press on to the drawing area, which does the erasing. Closing jumps
 * to the clip's last frame instead of playing there.
 */
#include "game/pop/MemoPop.h"

#include "framework/display/Tutility.h"
#include "game/pop/DrawingRangeMC.h"

MemoPop::MemoPop() : drawingRangeMC(child<DrawingRangeMC>("_dialogMC._drawingRangeMC")) {
  rt::MovieClip& headerMC = dialogMC->child("_headerMC");
  // Lifts the header by saHeight from its place in the art.
  headerMC.setY(headerMC.y() - saHeight);
  Tutility::toEnabled(headerMC, false);
  Tutility::toEnabled(dialogMC->child("_footerMC"), false);
  addCloseButton();
  addButton(dialogMC->child("_deleteBtn"), BUTTON_DELETE);
}

void MemoPop::onButton(int) { drawingRangeMC.graphicsDelete(); }

void MemoPop::closeProsess() {
  Tutility::toEnabled(*closeBtn, false);
  gotoAndStop(totalFrames());
}

void MemoPop::_remove() {
  drawingRangeMC._remove();
  BasePop::_remove();
}
