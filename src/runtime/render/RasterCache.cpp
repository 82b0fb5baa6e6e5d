#include "runtime/render/RasterCache.h"

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "runtime/render/Ink.h"

namespace rt {
namespace {

// A dial that rests at a new angle after every tap would otherwise keep them all.
constexpr std::size_t RASTERS_PER_PICTURE = 6;
// The game keeps the pictures of boxes long left behind, but their pixels need not stay.
constexpr std::uint64_t IDLE_FRAMES = 240;

Rect paintedArea(const Surface& surface) {
  int left = surface.width(), right = 0, top = surface.height(), bottom = 0;
  for (int y = 0; y < surface.height(); ++y) {
    const auto row = surface.row(y);
    const auto painted = [](Argb pixel) { return pixel != 0; };
    const auto first = std::ranges::find_if(row, painted);
    if (first == row.end()) continue;
    const auto last = std::find_if(row.rbegin(), row.rend(), painted).base();
    left = std::min(left, static_cast<int>(first - row.begin()));
    right = std::max(right, static_cast<int>(last - row.begin()));
    top = std::min(top, y);
    bottom = y + 1;
  }
  return right == 0 ? Rect{} : Rect::fromEdges(left, top, right, bottom);
}

PixelRows rowsOf(const Surface& surface) {
  return {surface.width(), surface.height(), [&surface](int y) { return surface.row(y); }};
}

bool opaqueWithin(const Surface& surface, int margin) {
  if (std::min(surface.width(), surface.height()) <= 2 * margin) return false;
  for (int y = margin; y < surface.height() - margin; ++y) {
    const auto row = surface.row(y).subspan(margin, surface.width() - 2 * margin);
    if (std::ranges::any_of(row, [](Argb pixel) { return pixel < 0xFF000000; })) return false;
  }
  return true;
}

Raster draw(const Picture& picture, const Raster::Recipe& recipe, const Rect& extent) {
  Surface surface(static_cast<int>(extent.width), static_cast<int>(extent.height));
  const Matrix matrix = Matrix::translation(-extent.x, -extent.y) * recipe.linear;
  if (recipe.silhouette) {
    picture.paintSilhouette(surface, matrix);
  } else {
    picture.paint(surface, matrix);
  }

  const Rect painted = paintedArea(surface);
  if (painted.width != extent.width || painted.height != extent.height) {
    surface = surface.cropped(painted);
  }
  const Rect area{extent.x + painted.x, extent.y + painted.y, painted.width, painted.height};
  // A rectangle at a fractional scale is opaque but for its smoothed rim.
  const Rect solid = opaqueWithin(surface, 0) ? area
                     : opaqueWithin(surface, 1)
                         ? area.inflated(-1)
                         : opaqueCore(rowsOf(surface), Point{area.x, area.y});
  std::vector<Rect> inked = inkedParts(rowsOf(surface), Point{area.x, area.y});
  return {recipe, extent, area, solid, std::move(inked), std::move(surface)};
}

Raster tinted(const Raster& plain, const Raster::Recipe& recipe) {
  Surface surface = plain.surface.cropped({0, 0, plain.area.width, plain.area.height});
  const ColorTransform& color = recipe.color;
  for (int y = 0; y < surface.height(); ++y) {
    for (Argb& pixel : surface.row(y)) {
      const double alpha = pixel >> 24;
      const auto channel = [&](int shift, double multiplier, double offset) {
        const double value = (pixel >> shift & 0xFF) * multiplier + offset * alpha / 255;
        return static_cast<Argb>(std::clamp(value + 0.5, 0.0, alpha)) << shift;
      };
      pixel = (pixel & 0xFF000000) | channel(16, color.redMultiplier, color.redOffset) |
              channel(8, color.greenMultiplier, color.greenOffset) |
              channel(0, color.blueMultiplier, color.blueOffset);
    }
  }
  // A tint leaves clear pixels clear.
  return {recipe, plain.extent, plain.area, plain.solid, plain.inked, std::move(surface)};
}

}  // namespace

RasterCache& RasterCache::instance() {
  static RasterCache cache;
  return cache;
}

Rect RasterCache::wholeExtent(const Picture& picture, const Matrix& linear) {
  return linear.map(picture.ink()).inflated(2).roundedOut();
}

bool RasterCache::has(const Picture& picture, const Raster::Recipe& recipe) const {
  const auto found = rasters_.find(&picture);
  return found != rasters_.end() && std::ranges::any_of(found->second, [&](const auto& raster) {
           return raster->recipe == recipe;
         });
}

std::shared_ptr<const Raster> RasterCache::get(const Picture& picture, const Raster::Recipe& recipe,
                                               const Rect& needed) {
  if (const auto found = rasters_.find(&picture); found != rasters_.end()) {
    for (const auto& raster : found->second) {
      if (raster->recipe == recipe && raster->extent.contains(needed)) {
        raster->lastUsed = frame_;
        return raster;
      }
    }
  }

  // Most of what reaches past the screen is a background that never moves, so only the part in
  // sight is drawn at first. Once a picture has shown that it moves, it is drawn whole.
  const Rect extent = has(picture, recipe) ? wholeExtent(picture, recipe.linear) : needed;
  const auto raster = std::make_shared<Raster>(
      recipe.color.neutral() ? draw(picture, recipe, extent)
                             : tinted(*get(picture, {.linear = recipe.linear}, extent), recipe));
  raster->serial = ++serials_;
  raster->lastUsed = frame_;

  Rasters& rasters = rasters_[&picture];
  if (rasters.size() >= RASTERS_PER_PICTURE) dropStalest(rasters);
  rasters.insert(rasters.begin(), raster);
  bytes_ += raster->bytes();
  return raster;
}

void RasterCache::dropStalest(Rasters& rasters) {
  const auto stalest = std::ranges::min_element(rasters, {}, &Raster::lastUsed);
  // One used by the last frame may belong to an object that this frame has not reached yet.
  if ((*stalest)->lastUsed + 1 >= frame_) return;
  bytes_ -= (*stalest)->bytes();
  rasters.erase(stalest);
}

void RasterCache::forget(const Picture& picture) {
  if (const auto entry = rasters_.extract(&picture)) {
    for (const auto& raster : entry.mapped()) bytes_ -= raster->bytes();
  }
}

void RasterCache::sweep() {
  for (auto& [picture, rasters] : rasters_) {
    std::erase_if(rasters, [this](const auto& raster) {
      const bool idle = raster->lastUsed + IDLE_FRAMES < frame_;
      if (idle) bytes_ -= raster->bytes();
      return idle;
    });
  }
  std::erase_if(rasters_, [](const auto& entry) { return entry.second.empty(); });
  // The allocator would otherwise hold on to what a scene that has gone once needed.
  malloc_trim(0);
}

void RasterCache::trim(std::size_t budget) {
  if (frame_ % IDLE_FRAMES == 0) sweep();
  if (bytes_ > budget) {
    std::vector<std::pair<const Picture*, std::shared_ptr<Raster>>> unused;
    for (const auto& [picture, rasters] : rasters_) {
      for (const auto& raster : rasters) {
        if (raster->lastUsed < frame_) unused.emplace_back(picture, raster);
      }
    }
    std::ranges::sort(unused, {}, [](const auto& entry) { return entry.second->lastUsed; });
    for (const auto& [picture, raster] : unused) {
      if (bytes_ <= budget) break;
      bytes_ -= raster->bytes();
      std::erase(rasters_[picture], raster);
      if (rasters_[picture].empty()) rasters_.erase(picture);
    }
  }
  ++frame_;
}

}  // namespace rt
