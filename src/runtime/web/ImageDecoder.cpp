#include "runtime/web/ImageDecoder.h"

#include <fmt/core.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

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

// The decoder goes on to the end of what it is given, with a size refused or not, so it is given
// the bytes in pieces and no more once the size is refused: a piece of a PNG's rows inflates to
// 4 MiB at most.
constexpr std::size_t PIECE = 4096;

bool allowedSize(const AllowSize& allows, int width, int height) {
  // Asked first, so that it hears of every picture, however large.
  const bool allowed = !allows || allows(width, height);
  return allowed && width <= LONGEST_SIDE && height <= LONGEST_SIDE;
}

struct Asked {
  const AllowSize& allows;
  bool refused = false;
};

void refuseHuge(GdkPixbufLoader* loader, int width, int height, void* asked) {
  auto& ask = *static_cast<Asked*>(asked);
  if (!allowedSize(ask.allows, width, height)) {
    ask.refused = true;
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

// Given to the loader, a GIF is decoded again for each block of it that comes, so that one of a
// few MiB takes seconds; read whole, it is decoded once. Its size is that of its screen. Read
// whole, one cut short would show as far as it goes, where the loader shows none.
std::optional<Surface> decodeGif(std::string_view bytes, const AllowSize& allowed) {
  if (bytes.size() < 10 || !bytes.ends_with('\x3B')) return std::nullopt;
  const auto number = [&](std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
  };
  if (!allowedSize(allowed, number(6), number(8))) return std::nullopt;
  const int file = memfd_create("picture", MFD_CLOEXEC);
  if (file < 0) return std::nullopt;
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t written = write(file, bytes.data() + at, bytes.size() - at);
    if (written <= 0) {
      close(file);
      return std::nullopt;
    }
    at += static_cast<std::size_t>(written);
  }
  const std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf(
      gdk_pixbuf_new_from_file(fmt::format("/proc/self/fd/{}", file).c_str(), nullptr),
      g_object_unref);
  close(file);
  if (!pixbuf) return std::nullopt;
  return premultiplied(*pixbuf);
}

}  // namespace

std::optional<Surface> decodeImage(std::string_view bytes, const AllowSize& allowed) {
  const char* format = formatOf(bytes);
  if (!format) return std::nullopt;
  if (std::string_view(format) == "gif") return decodeGif(bytes, allowed);
  const std::unique_ptr<GdkPixbufLoader, decltype(&g_object_unref)> loader(
      gdk_pixbuf_loader_new_with_type(format, nullptr), g_object_unref);
  if (!loader) return std::nullopt;

  Asked asked{allowed};
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(refuseHuge), &asked);
  bool written = true;
  for (std::size_t at = 0; written && !asked.refused && at < bytes.size(); at += PIECE) {
    written =
        gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data() + at),
                                std::min(PIECE, bytes.size() - at), nullptr);
  }
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!written || asked.refused || !closed || !pixbuf) return std::nullopt;
  return premultiplied(*pixbuf);
}

}  // namespace rt
