#include "runtime/web/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <memory>

namespace rt {
namespace {

constexpr int LONGEST_SIDE = 8192;

// Left to choose, the library would also try formats that can refer to other files.
const char* formatOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG")) return "png";
  if (bytes.starts_with("\xFF\xD8")) return "jpeg";
  if (bytes.starts_with("GIF8")) return "gif";
  return nullptr;
}

void refuseHuge(GdkPixbufLoader* loader, int width, int height, void* asked) {
  const auto& allows = *static_cast<const AllowSize*>(asked);
  // Asked first, so that it hears of every picture, however large.
  const bool allowed = !allows || allows(width, height);
  if (!allowed || width > LONGEST_SIDE || height > LONGEST_SIDE) {
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }
}

Surface premultiplied(const GdkPixbuf& pixbuf) {
  Surface surface(gdk_pixbuf_get_width(&pixbuf), gdk_pixbuf_get_height(&pixbuf));
  const int channels = gdk_pixbuf_get_n_channels(&pixbuf);
  const std::ptrdiff_t stride = gdk_pixbuf_get_rowstride(&pixbuf);
  for (int y = 0; y < surface.height(); ++y) {
    const guint8* source = gdk_pixbuf_read_pixels(&pixbuf) + y * stride;
    for (Argb& pixel : surface.row(y)) {
      const Argb alpha = channels == 4 ? source[3] : 255;
      const auto channel = [&](int index) { return source[index] * alpha / 255; };
      pixel = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
      source += channels;
    }
  }
  return surface;
}

}  // namespace

std::optional<Surface> decodeImage(std::string_view bytes, const AllowSize& allowed) {
  const char* format = formatOf(bytes);
  const std::unique_ptr<GdkPixbufLoader, decltype(&g_object_unref)> loader(
      format ? gdk_pixbuf_loader_new_with_type(format, nullptr) : nullptr, g_object_unref);
  if (!loader) return std::nullopt;

  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(refuseHuge),
                   const_cast<AllowSize*>(&allowed));
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!written || !closed || !pixbuf) return std::nullopt;
  return premultiplied(*pixbuf);
}

}  // namespace rt
