#pragma once

#include <vector>

#include "runtime/display/Color.h"
#include "stages/BOX_BASE.h"

// A line drawn with one finger through the points `_swipePoint{}MC`, and judged when the finger
// lifts or slides off the box. It is drawn above all the box's children, until a member raises
// some.
class StrokeBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  struct Rules {
    int points;
    double DISTANCE_MAX;  // A finger nearer than this has reached a point.
    double lineThickness;
    rt::Rgb lineColor;
    rt::Rgb lineFailureColor;
  };

  explicit StrokeBox(Rules boxRules);

  void boxResetProcess() override;
  // Forgets the stroke, at each press and each reset.
  virtual void graphicsClear();
  // Whether the finger goes over a point as if it were not there. The stroke is never empty here.
  virtual bool passesOver(int point) const = 0;
  // Whether the stroke may go on to a point that the finger has reached.
  virtual bool allowsStep(int from, int to) const = 0;
  // Judges the stroke, which may be empty, at the release.
  virtual void inputCheck() = 0;
  // Leaves the stroke standing in the failure colour until the next press.
  void failStroke();

  const Rules rules;
  const Clips POINT_ARR;
  std::vector<int> DRAWING_POINT_ARR;  // The stroke's points in order.

 private:
  void pointTouchCheck(rt::Point movePos);
  void moveDrawingProcess(rt::Point movePos);
  void untilNowPointDrawing(rt::Rgb color);

  rt::Sprite& drawingLayer;
  bool fingerDown = false;  // Between a press on the box and its release.
};
