/*
 * Records pen commands as figures and turns them into a picture that cairo measures, hit-tests and
 * paints. A change of style only marks the pending style as changed; the next line or curve opens
 * a new figure with it at the pen's position. The picture is built from a copy of the figures when
 * asked for and kept until the drawing changes, so one already handed out never alters.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <utility>

#include "runtime/display/Changes.h"
#include "runtime/render/Picture.h"
#include "runtime/render/Surface.h"

namespace rt {
namespace {

using Figure = Graphics::Figure;
using Segment = Graphics::Segment;

// Makes the figure the pen's path.
void trace(Pen& pen, const Figure& figure) {
  cairo_new_path(pen);
  cairo_set_line_width(pen, figure.thickness);
  cairo_set_line_cap(pen, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
  Point from;
  for (const auto& [kind, to, control] : figure.segments) {
    if (kind == Segment::Kind::Move) {
      cairo_move_to(pen, to.x, to.y);
    } else if (kind == Segment::Kind::Line) {
      cairo_line_to(pen, to.x, to.y);
    } else {
      // Cairo has only cubic curves. The same curve has its two controls two thirds of the way
      // from each end to the quadratic one: from (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
      const Point first = from + (control - from) * (2.0 / 3);
      const Point second = to + (control - to) * (2.0 / 3);
      cairo_curve_to(pen, first.x, first.y, second.x, second.y, to.x, to.y);
    }
    from = to;
  }
}

// Works on its own copy of the figures and measures them once, when built. The bounds follow the
// bare paths, while the ink adds the width of the lines.
class Drawing final : public Picture {
 public:
  explicit Drawing(std::vector<Figure> figures) : figures_(std::move(figures)) {
    // Cairo needs a surface even to measure. One pixel will do, since nothing is painted and path
    // extents are not clipped to it.
    Surface scratch(1, 1);
    Pen pen(scratch);
    for (const Figure& figure : figures_) {
      trace(pen, figure);
      double left = 0, top = 0, right = 0, bottom = 0;
      cairo_path_extents(pen, &left, &top, &right, &bottom);
      const Rect geometry = Rect::fromEdges(left, top, right, bottom);
      bounds_ = bounds_.united(geometry);
      // Half of a line lies outside its path, and round caps and joins reach no further, so a
      // thickness of 4 adds 2.
      ink_ = ink_.united(geometry.inflated(figure.thickness / 2));
    }
  }

  Rect bounds() const override { return bounds_; }
  Rect ink() const override { return ink_; }

  bool covers(Point point) const override {
    // Spares tracing every figure for a point outside them all.
    if (!ink_.contains(point)) return false;
    Surface scratch(1, 1);
    Pen pen(scratch);
    return std::ranges::any_of(figures_, [&](const Figure& figure) {
      trace(pen, figure);
      // Alpha plays no part here, so a fully transparent fill is still hit.
      return (figure.fill && cairo_in_fill(pen, point.x, point.y)) ||
             (figure.thickness > 0 && cairo_in_stroke(pen, point.x, point.y));
    });
  }

  void paint(Surface& surface, const Matrix& matrix) const override { draw(surface, matrix, 0); }
  void paintSilhouette(Surface& surface, const Matrix& matrix) const override {
    draw(surface, matrix, 1);
  }

 private:
  // A leastAlpha of 1 makes every paint opaque, which gives the silhouette; 0 leaves each alpha as
  // it was set.
  void draw(Surface& surface, const Matrix& matrix, double leastAlpha) const {
    Pen pen(surface, matrix);
    for (const Figure& figure : figures_) {
      trace(pen, figure);
      if (figure.fill) {
        pen.setColor(figure.fill->color, std::max(figure.fill->alpha, leastAlpha));
        // Keeps the path, which the stroke below needs.
        cairo_fill_preserve(pen);
      }
      pen.setColor(figure.line.color, std::max(figure.line.alpha, leastAlpha));
      cairo_stroke(pen);
    }
  }

  std::vector<Figure> figures_;
  Rect bounds_;
  Rect ink_;
};

}  // namespace

void Graphics::clear() {
  // Must come before the reset, which empties the list that it looks at.
  if (!figures_.empty()) Changes::note();
  *this = {};
}

void Graphics::lineStyle(double thickness, Rgb color, double alpha) {
  style_.thickness = thickness;
  style_.line = {color, alpha};
  styleChanged_ = true;
}

void Graphics::beginFill(Rgb color, double alpha) {
  style_.fill = {color, alpha};
  styleChanged_ = true;
}

void Graphics::endFill() {
  style_.fill.reset();
  styleChanged_ = true;
}

void Graphics::moveTo(Point to) {
  // After a change of style the figure does not exist yet, and add() will open it at pen_. The
  // flag starts out true and clear() sets it again, so back() is never called on an empty list. A
  // move alone paints nothing, so the cached picture stays.
  if (!styleChanged_) figures_.back().segments.push_back({Segment::Kind::Move, to});
  pen_ = to;
}

void Graphics::lineTo(Point to) { add({Segment::Kind::Line, to}); }

void Graphics::curveTo(Point control, Point to) { add({Segment::Kind::Curve, to, control}); }

void Graphics::drawRect(const Rect& rect) { drawRoundRect(rect, 0); }

void Graphics::drawRoundRect(const Rect& rect, double radius) {
  // Keeps opposite corners from overlapping: a radius of 30 in a 100 by 20 box becomes 10.
  const double r = std::min({radius, rect.width / 2, rect.height / 2});
  // `in` points from the corner back along the edge that arrives, `out` along the edge that
  // leaves.
  const auto corner = [&](Point at, Point in, Point out) {
    lineTo(at + in * r);
    if (r > 0) curveTo(at, at + out * r);
  };
  moveTo({rect.x + r, rect.y});
  corner({rect.right(), rect.y}, {-1, 0}, {0, 1});
  corner({rect.right(), rect.bottom()}, {0, -1}, {-1, 0});
  corner({rect.x, rect.bottom()}, {1, 0}, {0, -1});
  corner({rect.x, rect.y}, {0, 1}, {1, 0});
}

void Graphics::add(const Segment& segment) {
  if (std::exchange(styleChanged_, false)) {
    // style_ never holds segments, so the new figure starts empty.
    figures_.push_back(style_);
    figures_.back().segments.push_back({Segment::Kind::Move, pen_});
  }
  figures_.back().segments.push_back(segment);
  pen_ = segment.to;
  picture_.reset();
  Changes::note();
}

std::shared_ptr<const Picture> Graphics::picture() const {
  if (!picture_ && !figures_.empty()) picture_ = std::make_shared<Drawing>(figures_);
  return picture_;
}

}  // namespace rt
