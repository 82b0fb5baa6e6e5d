/*
 * Draws freehand lines that follow the pointer. A press starts a line, each move extends it, and a
 * release or leaving the area disconnects the move listener. Finished lines stay in the one sprite
 * until graphicsDelete.
 */
#include "game/pop/DrawingRangeMC.h"

#include <cmath>

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/input/MyClickManager.h"
#include "game/Pro.h"
#include "runtime/display/Graphics.h"

namespace {

const rt::ClipClass<DrawingRangeMC> drawingRangeClass;

// Halves round away from zero, so 10.5 becomes 11 and -10.5 becomes -11.
rt::Point onWholePixel(rt::Point point) { return {std::round(point.x), std::round(point.y)}; }

}  // namespace

DrawingRangeMC::DrawingRangeMC() : main(*Main::getInstance()) {
  // The area grows upwards only, following the top bar.
  const int saHeight = -main.pro->getStdY();
  rt::MovieClip& hitAreaMC = child("_hitAreaMC");
  // Moving by half of the growth keeps the bottom edge still: with saHeight 40, an area centred on
  // 400 and 600 high runs from 100 to 700 before, and from 60 to 700 after.
  hitAreaMC.setY(hitAreaMC.y() - saHeight / 2.0);
  hitAreaMC.setHeight(hitAreaMC.height() + saHeight);
  addChild(drawingSprite);

  const auto endStroke = [this](const rt::PointerEvent&) { stroke.disconnect(); };
  main.myClickManager->addEventListenerDownUp(
      *this, [this](const rt::PointerEvent& press) { beginStroke(press.stage); }, endStroke);
  main.myClickManager->addEventListenerOut(*this, endStroke);
}

// The registry reports a move only once a frame, which would cut the corners of a quick stroke.
void DrawingRangeMC::beginStroke(rt::Point start) {
  drawingSprite->graphics().lineStyle(lineThickness, lineColor, lineAlpha);
  drawingSprite->graphics().moveTo(onWholePixel(start));
  stroke = onPointer(rt::PointerEvent::Type::Move, [this](const rt::PointerEvent& move) {
    drawingSprite->graphics().lineTo(onWholePixel(move.stage));
  });
}

void DrawingRangeMC::graphicsDelete() { drawingSprite->graphics().clear(); }

void DrawingRangeMC::_remove() {
  // Listeners go first so that no new stroke can begin, then the one in progress is cut off.
  main.myClickManager->removeEventListener(*this);
  stroke.disconnect();
  graphicsDelete();
  main.mcInBmpDisposer->deleteDisplayObject(*this);
}
