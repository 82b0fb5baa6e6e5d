/*
 * Gathers the points that a finger reaches into a stroke and keeps the line drawn up to the
 * finger. A press clears the old stroke, moves extend the new one, and the release hands it to the
 * member's `inputCheck`. Touches arrive in stage coordinates and are converted to the box's own,
 * in which the points stand.
 */
#include "stages/families/StrokeBox.h"

#include <cmath>

#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Runtime.h"

StrokeBox::StrokeBox(Rules boxRules)
    : rules(boxRules),
      POINT_ARR(arts("_swipePoint{}MC", rules.points)),
      drawingLayer(addChild(rt::make<rt::Sprite>())) {
  hideAll(POINT_ARR);
  latchBoxDrags();
}

void StrokeBox::play_loop() {
  switch (take(touchFlg)) {
    case GAMEN_DOWN:
      // This comes before the point test, because only an empty stroke may start at any point
      // without `allowsStep`.
      graphicsClear();
      fingerDown = true;
      pointTouchCheck(stageToLocal(touchPoint));
      break;
    case GAMEN_MOVE: moveDrawingProcess(stageToLocal(movePoint)); break;
    case GAMEN_UP:
      fingerDown = false;
      // Redrawing through the points alone removes the loose end that led to the finger.
      untilNowPointDrawing(rules.lineColor);
      inputCheck();
      break;
    default:
      // No move is reported while the finger is back on the pixel where the press began, which
      // lies on the first point: a stroke that comes back through it goes on from there.
      if (fingerDown) moveDrawingProcess(stageToLocal(rt::Runtime::current().stage().pointer()));
      break;
  }
  BOX_BASE::play_loop();
}

void StrokeBox::pointTouchCheck(rt::Point movePos) {
  const bool started = !DRAWING_POINT_ARR.empty();
  for (int no : POINT_ARR.numbers()) {
    // A point that is passed over leaves the search open for others, while one whose step is
    // refused ends it.
    if (started && passesOver(no)) continue;
    const rt::Point away = movePos - POINT_ARR[no].position();
    // With a limit of 40, a finger off by 24 and 32 is exactly 40 away and has not reached the
    // point.
    if (std::hypot(away.x, away.y) >= rules.DISTANCE_MAX) continue;

    if (!started || allowsStep(DRAWING_POINT_ARR.back(), no)) {
      DRAWING_POINT_ARR.push_back(no);
      playSE("SE_LIGHT_UP");
    }
    return;
  }
}

void StrokeBox::moveDrawingProcess(rt::Point movePos) {
  // Only a press starts a stroke.
  if (DRAWING_POINT_ARR.empty()) return;
  pointTouchCheck(movePos);
  untilNowPointDrawing(rules.lineColor);
  drawingLayer.graphics().lineTo(movePos);
}

void StrokeBox::untilNowPointDrawing(rt::Rgb color) {
  if (DRAWING_POINT_ARR.empty()) return;
  rt::Graphics& pen = drawingLayer.graphics();
  pen.clear();
  pen.lineStyle(rules.lineThickness, color);
  pen.moveTo(POINT_ARR[DRAWING_POINT_ARR.front()].position());
  for (std::size_t i = 1; i < DRAWING_POINT_ARR.size(); ++i) {
    pen.lineTo(POINT_ARR[DRAWING_POINT_ARR[i]].position());
  }
}

void StrokeBox::failStroke() {
  untilNowPointDrawing(rules.lineFailureColor);
  playSE("SE_FAILURE");
}

void StrokeBox::graphicsClear() {
  drawingLayer.graphics().clear();
  DRAWING_POINT_ARR.clear();
}

void StrokeBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  fingerDown = false;
  // With the stroke empty, a finger that is still down draws nothing until the next press.
  graphicsClear();
}
