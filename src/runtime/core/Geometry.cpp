/*
 * Does the arithmetic of rectangles and affine matrices, and converts between a matrix and a pose.
 * A pose is read by taking the rotation out of a matrix and finding scale and shear in what
 * remains; building the matrix again runs those steps backwards. For a matrix that does not
 * flatten the plane, the two conversions undo each other up to rounding.
 */
#include "runtime/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {
namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

// Takes the noise of trigonometry off a value that the art wrote as a round number.
double tidied(double value) { return std::round(value * 1e9) / 1e9; }

}  // namespace

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Shared edges count as inside, so a rectangle contains itself, unlike the test for a point.
bool Rect::contains(const Rect& other) const {
  return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
}

Rect Rect::intersected(const Rect& other) const {
  const Rect overlap =
      fromEdges(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                std::min(bottom(), other.bottom()));
  // Rectangles that lie apart give a negative size: 0..10 and 20..30 make a width of 10 - 20 =
  // -10. They all become the same zero rectangle.
  return overlap.empty() ? Rect{} : overlap;
}

Rect Rect::united(const Rect& other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  return fromEdges(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                   std::max(bottom(), other.bottom()));
}

// A negative margin shrinks; beyond half the width or height the result counts as empty.
Rect Rect::inflated(double margin) const {
  return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
}

Rect Rect::roundedOut() const {
  return fromEdges(std::floor(x), std::floor(y), std::ceil(right()), std::ceil(bottom()));
}

Matrix Matrix::rotation(double degrees) {
  double sine = std::sin(degrees * RADIANS_PER_DEGREE);
  double cosine = std::cos(degrees * RADIANS_PER_DEGREE);
  // The cosine of 90 degrees comes out as a tiny number rather than 0, so at quarter turns both
  // values are rounded to -1, 0 or 1.
  if (std::fmod(degrees, 90) == 0) {
    sine = std::round(sine);
    cosine = std::round(cosine);
  }
  return {cosine, sine, -sine, cosine, 0, 0};
}

Rect Matrix::map(const Rect& rect) const {
  // The size is worked out apart from the position, so that moving a square never resizes it.
  const Point corner = map(Point{rect.x, rect.y});
  // The images of the top and left sides; their negative parts move the corner. A quarter turn of
  // a 10 by 20 rectangle gives across (0, 10) and down (-20, 0): 20 wide, 10 high, starting 20
  // left of the mapped corner.
  const Point across{a * rect.width, b * rect.width};
  const Point down{c * rect.height, d * rect.height};
  return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
          corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0),
          std::abs(across.x) + std::abs(down.x), std::abs(across.y) + std::abs(down.y)};
}

std::optional<Matrix> Matrix::inverted() const {
  const double det = a * d - b * c;
  // The sum is not finite as soon as one of its terms is not, and a determinant near 0 would make
  // the divisions below blow up.
  if (!std::isfinite(det + tx + ty) || std::abs(det) < 1e-12) return std::nullopt;
  return Matrix{
      d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Matrix operator*(const Matrix& outer, const Matrix& inner) {
  const Point origin = outer.map(Point{inner.tx, inner.ty});
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          origin.x,
          origin.y};
}

Pose Pose::of(const Matrix& m) {
  // A mirror image reads as a negative scale across rather than as a half turn.
  const double sign = m.a * m.d - m.b * m.c < 0 && m.a < 0 ? -1 : 1;
  const double rotation = tidied(std::atan2(sign * m.b, sign * m.a) / RADIANS_PER_DEGREE);
  // Turning back brings b to about 0, which leaves the scales on the diagonal and the shear in c.
  const Matrix upright = Matrix::rotation(-rotation) * m.linear();
  // Shear is kept as a share of the vertical scale, so a scale of 0 has to be caught before the
  // division.
  return {.x = tidied(m.tx),
          .y = tidied(m.ty),
          .scaleX = tidied(upright.a),
          .scaleY = tidied(upright.d),
          .rotation = rotation,
          .shear = upright.d == 0 ? 0 : tidied(upright.c / upright.d)};
}

Matrix Pose::matrix() const {
  // Multiplying by scaleY undoes the division in of(). The position is filled in last, so the
  // rotation does not turn it.
  Matrix result{scaleX, 0, shear * scaleY, scaleY, 0, 0};
  if (rotation != 0) result = Matrix::rotation(rotation) * result;
  result.tx = x;
  result.ty = y;
  return result;
}

// 270 becomes -90 and -190 becomes 170, while 180 and -180 both stay as they are.
double normalisedDegrees(double degrees) {
  const double angle = std::fmod(degrees, 360);
  if (angle > 180) return angle - 360;
  return angle < -180 ? angle + 360 : angle;
}

}  // namespace rt
