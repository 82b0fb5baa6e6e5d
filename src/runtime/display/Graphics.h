#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/display/Color.h"

namespace rt {

class Picture;

// Vector drawing made at run time, with a pen that has round caps and joins.
class Graphics {
 public:
  struct Paint {
    Rgb color = 0;
    double alpha = 1;
  };
  struct Segment {
    enum class Kind { Move, Line, Curve } kind;
    Point to;
    Point control;
  };
  // Everything drawn between two changes of pen or fill.
  struct Figure {
    std::optional<Paint> fill;
    Paint line;
    double thickness = 0;
    std::vector<Segment> segments;
  };

  // Forgets the drawing, the pen and the fill.
  void clear();
  // A thickness of 0 draws no line.
  void lineStyle(double thickness, Rgb color = 0, double alpha = 1);
  void beginFill(Rgb color, double alpha = 1);
  void endFill();

  void moveTo(Point to);
  void lineTo(Point to);
  // A quadratic curve.
  void curveTo(Point control, Point to);
  void drawRect(const Rect& rect);
  void drawRoundRect(const Rect& rect, double radius);

  // Null while nothing is drawn.
  std::shared_ptr<const Picture> picture() const;

 private:
  void add(const Segment& segment);

  std::vector<Figure> figures_;
  Figure style_;
  bool styleChanged_ = true;
  Point pen_;
  mutable std::shared_ptr<const Picture> picture_;
};

}  // namespace rt
