#pragma once

#include "runtime/display/MovieClip.h"

class Main;

// The memo's drawing surface. It lies unscaled at the stage's origin, so the pointer's stage
// coordinates are the drawing's own.
class DrawingRangeMC final : public rt::MovieClip {
 public:
  DrawingRangeMC();

  void graphicsDelete();
  void _remove();

 private:
  static constexpr double lineThickness = 5;
  static constexpr rt::Rgb lineColor = 0xFFFFFF;
  static constexpr double lineAlpha = 1;

  void beginStroke(rt::Point start);

  Main& main;
  const rt::Ref<rt::Sprite> drawingSprite = rt::make<rt::Sprite>();
  rt::Connection stroke;  // Connected while the finger is drawing.
};
