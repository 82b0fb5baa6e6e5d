/*
 * Makes bitmap data from library art, a plain colour, an array of pixels or a rendered display
 * object, and turns it back into pixels or a PNG. The routes that produce new pixels fill a
 * surface and then move it into a picture that owns it. Reading goes the other way: the picture is
 * painted onto a fresh surface of the declared size, so vector art and stored pixels take the same
 * path.
 */
#include "runtime/display/Bitmap.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "runtime/art/Library.h"
#include "runtime/core/Error.h"
#include "runtime/render/Picture.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"

namespace rt {
namespace {

class PixelPicture final : public Picture {
 public:
  explicit PixelPicture(Surface pixels) : pixels_(std::move(pixels)) {}

  Rect bounds() const override { return Rect::fromEdges(0, 0, pixels_.width(), pixels_.height()); }

  void paint(Surface& surface, const Matrix& matrix) const override {
    Pen pen(surface, matrix);
    // The padded pattern has no end and cairo_paint fills the whole clip, so without this the edge
    // pixels would smear across the surface.
    pen.clipTo(bounds());
    cairo_set_source_surface(pen, pixels_.get(), 0, 0);
    // An enlarged picture keeps a crisp rim instead of fading out over its last pixel.
    cairo_pattern_set_extend(cairo_get_source(pen), CAIRO_EXTEND_PAD);
    cairo_paint(pen);
  }

 private:
  Surface pixels_;
};

BitmapData::Ptr holding(Surface pixels) {
  return std::make_shared<BitmapData>(std::make_shared<PixelPicture>(std::move(pixels)));
}

// Paints with the identity matrix, so one unit of the picture becomes one pixel.
Surface atDeclaredSize(const BitmapData& data) {
  Surface surface(data.width(), data.height());
  data.picture()->paint(surface, {});
  return surface;
}

}  // namespace

BitmapData::Ptr BitmapData::fromLibrary(std::string_view name) {
  return Library::current().bitmap(name);
}

BitmapData::Ptr BitmapData::filled(int width, int height, Argb color) {
  Surface surface(width, height);
  Pen pen(surface);
  // The top byte is the opacity: 0x80FF0000 gives 128 / 255, about 0.5.
  pen.setColor(color, (color >> 24) / 255.0);
  cairo_paint(pen);
  return holding(std::move(surface));
}

BitmapData::Ptr BitmapData::fromPixels(int width, int height, std::vector<Argb> pixels) {
  Surface surface(width, height);
  // The cast comes first so that the product is worked out in size_t rather than int. A wrong
  // count must throw here, because the copy below trusts it.
  if (pixels.size() != static_cast<std::size_t>(width) * height) {
    throw Error(fmt::format("{} pixels do not make {} x {}", pixels.size(), width, height));
  }
  for (int y = 0; y < height; ++y) {
    // Copies row by row, because a surface's rows may be further apart than their width. With a
    // width of 100, row 2 starts at element 200.
    std::copy_n(pixels.begin() + std::ptrdiff_t{y} * width, width, surface.row(y).begin());
  }
  return holding(std::move(surface));
}

BitmapData::Ptr BitmapData::drawn(const DisplayObject& source, int width, int height,
                                  const Matrix& matrix) {
  Surface surface(width, height);
  // The canvas points into the surface's own memory, so the renderer draws there without a copy.
  const Canvas canvas{cairo_image_surface_get_data(surface.get()), width, height,
                      cairo_image_surface_get_stride(surface.get())};
  Renderer().render(source, canvas, {.matrix = matrix, .background = 0},
                    Renderer::Quality::Settled);
  // Cairo has to be told that its pixels were written without its calls, before the surface serves
  // as a source.
  cairo_surface_mark_dirty(surface.get());
  return holding(std::move(surface));
}

// A fraction is dropped: bounds 10.8 wide give 10.
int BitmapData::width() const { return static_cast<int>(picture_->bounds().width); }

int BitmapData::height() const { return static_cast<int>(picture_->bounds().height); }

std::vector<Argb> BitmapData::pixels() const {
  const Surface surface = atDeclaredSize(*this);
  std::vector<Argb> pixels;
  for (int y = 0; y < surface.height(); ++y) {
    // Rows are joined without padding, in the layout that fromPixels takes.
    pixels.insert(pixels.end(), surface.row(y).begin(), surface.row(y).end());
  }
  return pixels;
}

std::vector<std::uint8_t> BitmapData::encodePng() const {
  std::vector<std::uint8_t> png;
  // Cairo takes a plain function pointer, so the lambda captures nothing and reaches the vector
  // through the closure argument. It may be called many times for one picture, hence the
  // appending.
  const auto append = [](void* closure, const unsigned char* data, unsigned length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(closure);
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (const auto status =
          cairo_surface_write_to_png_stream(atDeclaredSize(*this).get(), append, &png)) {
    throw Error(fmt::format("cannot encode a PNG: {}", cairo_status_to_string(status)));
  }
  return png;
}

}  // namespace rt
