#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/display/Color.h"
#include "runtime/render/Picture.h"
#include "runtime/render/Surface.h"

namespace rt {

// A picture drawn once into pixels. Its rectangles are relative to the picture's origin.
struct Raster {
  struct Recipe {
    Matrix linear;
    ColorTransform color;
    bool silhouette = false;

    friend bool operator==(const Recipe&, const Recipe&) = default;
  };

  Recipe recipe;
  Rect extent;  // What was drawn; less than the whole picture if the rest was out of sight.
  Rect area;    // Where the surface lies: the extent without its transparent margins.
  Rect solid;   // A part known to be fully opaque, or empty.
  // The parts of the area that hold painted pixels, when they leave much of it clear: a ring that
  // fades changes no more pixels than these. Empty means the whole area.
  std::vector<Rect> inked;
  Surface surface;
  std::uint64_t serial = 0;
  // The cache's own account, which its users may bring up to date.
  mutable std::uint64_t lastUsed = 0;

  std::size_t bytes() const { return static_cast<std::size_t>(area.width * area.height) * 4; }
};

// The rasters of every living picture, within a memory budget.
class RasterCache {
 public:
  static RasterCache& instance();

  // A raster that holds at least `needed`, drawn now if there is none.
  std::shared_ptr<const Raster> get(const Picture& picture, const Raster::Recipe& recipe,
                                    const Rect& needed);
  bool has(const Picture& picture) const;
  bool has(const Picture& picture, const Raster::Recipe& recipe) const;
  void forget(const Picture& picture);
  // Counts a raster that was got in an earlier frame as used in this one, as getting it would.
  void markUsed(const Raster& raster) const { raster.lastUsed = frame_; }

  // Whether the picture's ink may be asked for. In a walk that draws aside, a picture that would
  // have to measure it is measured on another thread instead, and is to be left out meanwhile.
  bool measured(const Picture& picture);

  // Makes walks in which `get` hands the pictures that it would draw to other threads, as far as
  // they allow, and gives an empty raster for them meanwhile; once they are in the cache, the walk
  // is made again, until one finds everything. A picture is drawn just as `get` would draw it at
  // that point, so the last walk comes out as one walk would have.
  void drawAside(const std::function<void()>& walk);
  // Off, `drawAside` only walks. For checking that both come out the same.
  void allowDrawingAside(bool allowed) { asideAllowed_ = allowed; }

  // Ends a frame, and drops the longest unused rasters until the rest fit. Those that the frame
  // used stay whatever the budget, and those long out of sight go even if they fit.
  void trim(std::size_t budget);
  std::size_t bytes() const { return bytes_; }

  // The whole pixels that a picture can touch under a linear map.
  static Rect wholeExtent(const Picture& picture, const Matrix& linear);

 private:
  using Rasters = std::vector<std::shared_ptr<Raster>>;
  struct Aside;

  std::shared_ptr<const Raster> keep(const Picture& picture, std::shared_ptr<Raster> raster);
  void dropStalest(Rasters& rasters);
  void sweep();

  std::unordered_map<const Picture*, Rasters> rasters_;
  std::size_t bytes_ = 0;
  std::uint64_t serials_ = 0;
  std::uint64_t frame_ = 1;
  Aside* aside_ = nullptr;
  bool fontsUnused_ = false;  // Rasters have been dropped since fonts were last let go.
  // The serial of the newest raster when memory was last handed back.
  std::uint64_t trimmedAt_ = 0;
  bool asideAllowed_ = true;
};

}  // namespace rt
