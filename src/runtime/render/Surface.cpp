/*
 * Owns Cairo surfaces and contexts through smart pointers, so that each is released with its
 * wrapper. Both public constructors pass a new surface to the private one, which checks it. Pixels
 * are reached row by row, and a pen's transforms and clips add up.
 */
#include "runtime/render/Surface.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "runtime/core/Error.h"

namespace rt {

// Cairo reports a failure through the surface's status, not through a null pointer. The member
// already owns the surface here, so throwing still destroys it.
Surface::Surface(cairo_surface_t* created) : surface_(created, &cairo_surface_destroy) {
  if (const cairo_status_t status = cairo_surface_status(created)) {
    throw Error(fmt::format("cannot make a picture: {}", cairo_status_to_string(status)));
  }
}

Surface::Surface(int width, int height)
    : Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Surface::Surface(const Canvas& canvas)
    : Surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(canvas.pixels),
                                                  CAIRO_FORMAT_ARGB32, canvas.width, canvas.height,
                                                  canvas.stride)) {}

std::span<const Argb> Surface::row(int y) const {
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(get());
  return {reinterpret_cast<const Argb*>(cairo_image_surface_get_data(get()) + y * stride),
          static_cast<std::size_t>(width())};
}

std::span<Argb> Surface::row(int y) {
  cairo_surface_mark_dirty(get());
  const std::span<const Argb> pixels = std::as_const(*this).row(y);
  return {const_cast<Argb*>(pixels.data()), pixels.size()};
}

// Goes row by row since the two strides may differ. The area must lie within the surface: x 3, y
// 2, width 4 and height 2 take pixels 3 to 6 of rows 2 and 3.
Surface Surface::cropped(const Rect& area) const {
  Surface part(static_cast<int>(area.width), static_cast<int>(area.height));
  for (int y = 0; y < part.height(); ++y) {
    const auto source = row(static_cast<int>(area.y) + y);
    std::ranges::copy(source.subspan(static_cast<std::size_t>(area.x), part.width()),
                      part.row(y).begin());
  }
  return part;
}

// Row `bottom` is left out: 2 to 5 gives three rows, starting two strides in. Nothing is copied,
// so the result must not outlive these pixels.
Surface Surface::rows(int top, int bottom) {
  return Surface(
      Canvas{cairo_image_surface_get_data(get()) +
                 static_cast<std::ptrdiff_t>(top) * cairo_image_surface_get_stride(get()),
             width(), bottom - top, cairo_image_surface_get_stride(get())});
}

Pen::Pen(Surface& surface, const Matrix& matrix)
    : context_(cairo_create(surface.get()), &cairo_destroy) {
  transform(matrix);
}

void Pen::transform(const Matrix& m) {
  const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(*this, &matrix);
}

void Pen::setColor(Rgb color, double alpha) {
  const auto channel = [color](int shift) { return (color >> shift & 0xFF) / 255.0; };
  cairo_set_source_rgba(*this, channel(16), channel(8), channel(0), alpha);
}

// Narrows the clip that is already set; only restoring an earlier state widens it again.
void Pen::clipTo(const Rect& rect) {
  cairo_rectangle(*this, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(*this);
}

}  // namespace rt
