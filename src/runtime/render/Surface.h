#pragma once

#include <cairo.h>

#include <memory>
#include <span>

#include "runtime/core/Geometry.h"
#include "runtime/display/Color.h"
#include "runtime/render/Renderer.h"

namespace rt {

// A Cairo image of premultiplied ARGB pixels.
class Surface {
 public:
  // Transparent at first.
  Surface(int width, int height);
  // Draws into pixels that the caller owns.
  explicit Surface(const Canvas& canvas);

  int width() const { return cairo_image_surface_get_width(get()); }
  int height() const { return cairo_image_surface_get_height(get()); }
  std::span<const Argb> row(int y) const;
  std::span<Argb> row(int y);
  // A copy of a whole-pixel part.
  Surface cropped(const Rect& area) const;
  // The rows from `top` to `bottom`, as a surface that draws into these pixels. Cairo is to be told
  // once they have been drawn.
  Surface rows(int top, int bottom);
  void markDrawn() { cairo_surface_mark_dirty(get()); }
  cairo_surface_t* get() const { return surface_.get(); }

 private:
  explicit Surface(cairo_surface_t* created);

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

// A Cairo context on a surface. It converts to the pointer that Cairo's functions take.
class Pen {
 public:
  explicit Pen(Surface& surface, const Matrix& matrix = {});

  operator cairo_t*() const { return context_.get(); }
  void transform(const Matrix& matrix);
  void setColor(Rgb color, double alpha = 1);
  void clipTo(const Rect& rect);

 private:
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context_;
};

}  // namespace rt
