#pragma once

#include <optional>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;

  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point p, double factor) { return {p.x * factor, p.y * factor}; }
  friend bool operator==(Point, Point) = default;
};

double distance(Point a, Point b);

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  static Rect fromEdges(double left, double top, double right, double bottom) {
    return {left, top, right - left, bottom - top};
  }

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  bool empty() const { return width <= 0 || height <= 0; }

  // The left and top edges belong to the rectangle, the right and bottom ones to its neighbour.
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool contains(const Rect& other) const;
  bool intersects(const Rect& other) const { return !intersected(other).empty(); }
  Rect intersected(const Rect& other) const;
  // An empty rectangle adds nothing, wherever it lies.
  Rect united(const Rect& other) const;
  Rect inflated(double margin) const;
  Rect roundedOut() const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  // Clockwise on the screen. Quarter turns are exact.
  static Matrix rotation(double degrees);

  Point map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The upright rectangle that encloses the mapped one.
  Rect map(const Rect& rect) const;
  Matrix linear() const { return {a, b, c, d, 0, 0}; }
  // Nothing for a map that flattens the plane, such as a scale of 0.
  std::optional<Matrix> inverted() const;

  // `outer * inner` applies `inner` first.
  friend Matrix operator*(const Matrix& outer, const Matrix& inner);
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Where a display object stands in its parent, in the terms that code and keyframes change.
struct Pose {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;
  double shear = 0;

  static Pose of(const Matrix& matrix);
  Matrix matrix() const;

  friend bool operator==(const Pose&, const Pose&) = default;
};

// The same angle within -180..180.
double normalisedDegrees(double degrees);

}  // namespace rt
