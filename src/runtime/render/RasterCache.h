#pragma once

#include <cstddef>
#include <cstdint>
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
  std::uint64_t lastUsed = 0;

  std::size_t bytes() const { return static_cast<std::size_t>(area.width * area.height) * 4; }
};

// The rasters of every living picture, within a memory budget.
class RasterCache {
 public:
  static RasterCache& instance();

  // A raster that holds at least `needed`, drawn now if there is none.
  std::shared_ptr<const Raster> get(const Picture& picture, const Raster::Recipe& recipe,
                                    const Rect& needed);
  bool has(const Picture& picture) const { return rasters_.contains(&picture); }
  bool has(const Picture& picture, const Raster::Recipe& recipe) const;
  void forget(const Picture& picture);

  // Ends a frame, and drops the longest unused rasters until the rest fit. Those that the frame
  // used stay whatever the budget, and those long out of sight go even if they fit.
  void trim(std::size_t budget);
  std::size_t bytes() const { return bytes_; }

  // The whole pixels that a picture can touch under a linear map.
  static Rect wholeExtent(const Picture& picture, const Matrix& linear);

 private:
  using Rasters = std::vector<std::shared_ptr<Raster>>;

  void dropStalest(Rasters& rasters);
  void sweep();

  std::unordered_map<const Picture*, Rasters> rasters_;
  std::size_t bytes_ = 0;
  std::uint64_t serials_ = 0;
  std::uint64_t frame_ = 1;
};

}  // namespace rt
