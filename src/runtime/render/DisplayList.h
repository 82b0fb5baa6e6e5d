#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/render/RasterCache.h"
#include "runtime/render/Renderer.h"

namespace rt {

// One step of composing a frame: a raster to lay down, or a group that is faded or masked as one.
struct Layer {
  Rect area;  // The whole pixels that it can touch.
  double alpha = 1;

  std::shared_ptr<const Raster> raster;  // Null for a group.
  Matrix placement;                      // From the raster's coordinates to the canvas.
  bool snapped = false;                  // The placement is a shift by whole pixels.

  std::vector<Layer> content;
  std::vector<Layer> mask;

  // The part of the canvas that the raster is known to cover with opaque pixels.
  Rect solidArea() const { return snapped ? placement.map(raster->solid) : Rect{}; }
};

// What one frame shows. Comparing two lists finds what changed, so display objects need not keep
// track of it and cannot forget to.
class DisplayList {
 public:
  DisplayList() = default;
  DisplayList(const DisplayObject& root, const Matrix& view, const Rect& viewport,
              Renderer::Quality quality, const DisplayList& previous);

  const std::vector<Layer>& layers() const { return layers_; }
  std::vector<Rect> differencesFrom(const DisplayList& previous) const;

  // Whether the next walk of an unchanged tree would find the same: no picture is still to be
  // drawn afresh once it has held its angle and size.
  bool settled() const;
  // Tells the cache that the rasters are in use in this frame, as a walk would have.
  void keepRasters() const;

 private:
  class Builder;

  // How one display object was drawn.
  struct Mark {
    const void* owner;
    Matrix linear;
    int framesAtRest;
    Rect area;
    std::size_t look;  // A hash of everything else that decides its pixels.
  };

  const Mark* markOf(const void* owner) const;
  static void keepRastersOf(const std::vector<Layer>& layers);

  using MarkIndex = std::pair<const void*, std::size_t>;  // An owner and its mark's place.

  std::vector<Layer> layers_;
  std::vector<Mark> marks_;
  std::vector<MarkIndex> markIndex_;  // In the order of the owners.
};

}  // namespace rt
