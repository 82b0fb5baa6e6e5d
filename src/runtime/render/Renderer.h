#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/display/Color.h"

namespace rt {

class DisplayObject;

// Pixels to draw into: premultiplied 32-bit ARGB in native byte order, owned by the caller.
struct Canvas {
  void* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // In bytes.

  friend bool operator==(const Canvas&, const Canvas&) = default;
};

// How a tree lies on a canvas.
struct View {
  Matrix matrix;  // From the root's coordinates to pixels.
  Rect viewport;  // The pixels that the tree may show in; the rest are black. Empty means all.
  Argb background = 0xFF000000;

  friend bool operator==(const View&, const View&) = default;
};

// Composes a display tree from cached pictures, and redraws only what differs from the last call.
class Renderer {
 public:
  enum class Quality {
    Live,     // What is being turned or scaled is resampled, and drawn sharp once it rests.
    Settled,  // Everything is sharp at once: for screenshots, and while the frames stand still.
  };

  // What becomes of a frame in which no display object has changed since the last one was drawn,
  // when that one showed everything as it stays.
  enum class StillFrames {
    Skipped,   // It is neither walked nor drawn.
    Verified,  // It is walked all the same, and throws std::logic_error if anything differs.
  };

  explicit Renderer(StillFrames stillFrames = StillFrames::Skipped);
  ~Renderer();

  // Returns the whole-pixel rectangles that changed: none when the picture is as it was. A canvas
  // or a view that differs from the last call's is drawn whole.
  std::vector<Rect> render(const DisplayObject& root, const Canvas& canvas, const View& view,
                           Quality quality = Quality::Live);
  // Makes the next call draw everything, for a canvas whose pixels were lost.
  void invalidate();

  // The memory that the cached pictures of all renderers take.
  static std::size_t cachedBytes();
  // Whether pictures missing from that cache may be drawn on other threads (they may at first).
  static void allowDrawingAside(bool allowed);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rt
