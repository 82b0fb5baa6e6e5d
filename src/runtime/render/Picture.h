#pragma once

#include <functional>
#include <optional>

#include "runtime/core/Geometry.h"

namespace rt {

class Surface;

// Something that can be drawn at any scale and never changes: a shape, a bitmap, laid-out text.
// The renderer keeps pixel copies of it, which go when the picture does.
class Picture {
 public:
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  virtual ~Picture();

  // The exact size, as the game measures it.
  virtual Rect bounds() const = 0;
  // An area outside which nothing is painted.
  virtual Rect ink() const { return bounds(); }
  // Whether a finger at that point hits it.
  virtual bool covers(Point point) const { return bounds().contains(point); }

  virtual void paint(Surface& surface, const Matrix& matrix) const = 0;
  // Paints opaquely wherever `covers` is true, for use as a mask.
  virtual void paintSilhouette(Surface& surface, const Matrix& matrix) const;

  // Paints what `paint` or `paintSilhouette` would paint into a surface of that size, from the row
  // `top` down, into a surface that may be lower, and answers whether it could. It reads nothing of
  // the picture's own, so it may run on other threads, several at once.
  using Painting = std::function<bool(Surface& surface, int top)>;
  // What the picture reads is read now. Null if only `paint` can draw it.
  virtual Painting painting(const Matrix& /*matrix*/, int /*width*/, int /*height*/,
                            bool /*silhouette*/) const {
    return {};
  }

  // Measures what `ink` would answer, or answers nothing if it cannot. Like a painting it may run
  // on another thread.
  using Measuring = std::function<std::optional<Rect>()>;
  // What the picture reads is read now. Null if the ink is known, or only `ink` can measure it;
  // `learnInk` takes what a measuring found.
  virtual Measuring inkMeasuring() const { return {}; }
  virtual void learnInk(const Rect& /*ink*/) const {}

 protected:
  Picture() = default;
};

}  // namespace rt
