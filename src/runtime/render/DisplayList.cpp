#include "runtime/render/DisplayList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/display/Sprite.h"

namespace rt {
namespace {

// A picture is drawn afresh for its angle and size once both have held for this many frames.
constexpr int FRAMES_TO_SETTLE = 2;
// Nothing is drawn into more pixels than this many viewports; larger things are enlarged copies.
constexpr double LARGEST_RASTER_IN_VIEWPORTS = 6;
constexpr double ALWAYS_AFFORDABLE_PIXELS = 4e6;

// Each value's bits, well stirred. The standard library hashes a double byte by byte, which was one
// instruction in fifteen of the walk of a frame in which nothing changed.
std::uint64_t stirred(std::uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}
std::uint64_t stirred(double value) { return stirred(std::bit_cast<std::uint64_t>(value + 0.0)); }

template <class... Values>
std::size_t hashed(std::size_t seed, const Values&... values) {
  ((seed ^= stirred(values) + 0x9E3779B97F4A7C15 + (seed << 6) + (seed >> 2)), ...);
  return seed;
}

std::size_t hashedRaster(std::size_t seed, const Layer& layer) {
  const Matrix& m = layer.placement;
  return hashed(seed, layer.raster->serial, m.a, m.b, m.c, m.d, m.tx, m.ty);
}

double largestScale(const Matrix& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

Rect areaOf(const std::vector<Layer>& layers) {
  Rect area;
  for (const Layer& layer : layers) area = area.united(layer.area);
  return area;
}

}  // namespace

class DisplayList::Builder {
 public:
  Builder(DisplayList& list, const DisplayList& previous, const DisplayObject& root,
          const Matrix& view, const Rect& viewport, Renderer::Quality quality)
      : list_(list),
        previous_(previous),
        stageToCanvas_(view * root.stageMatrix().inverted().value_or(Matrix{})),
        viewScale_(largestScale(view)),
        largestRaster_(std::max(ALWAYS_AFFORDABLE_PIXELS,
                                LARGEST_RASTER_IN_VIEWPORTS * viewport.width * viewport.height)),
        quality_(quality) {
    // A frame mostly shows what the last one did, so the lists start at its sizes.
    list.layers_.reserve(previous.layers_.size());
    list.marks_.reserve(previous.marks_.size());
    addContent(root, {.matrix = view, .window = viewport}, list.layers_);
  }

 private:
  // What an object takes over from its ancestors.
  struct Context {
    Matrix matrix;
    ColorTransform color;
    Rect window;
    std::size_t look = 0;
  };

  void add(const DisplayObject& object, Context context, std::vector<Layer>& layers) {
    if (!object.visible() || !object.present() || object.isMask() || !(object.alpha() > 0)) return;
    const double alpha = std::min(object.alpha(), 1.0);
    context.matrix = context.matrix * object.matrix();
    context.color = context.color * object.colorTransform();
    context.look = hashed(context.look, alpha);

    const DisplayObject* shape = object.mask();
    // Most objects are opaque and unmasked, and their layers go straight into their parent's.
    if (!shape && alpha == 1) return addContent(object, context, layers);

    std::optional<std::vector<Layer>> mask;
    if (shape) {
      addSilhouette(*shape, stageToCanvas_ * shape->stageMatrix(), context.window, mask.emplace());
      if (!narrow(context, *mask)) return;
    }
    std::vector<Layer> content;
    addContent(object, context, content);
    if (mask) content = masked(std::move(content), std::move(*mask));

    if (content.size() == 1) {
      content.front().alpha *= alpha;
    } else if (alpha < 1 && !content.empty()) {
      layers.push_back({.area = areaOf(content), .alpha = alpha, .content = std::move(content)});
      return;
    }
    std::ranges::move(content, std::back_inserter(layers));
  }

  void addContent(const DisplayObject& object, Context context, std::vector<Layer>& layers) {
    const Sprite* sprite = object.asSprite();
    std::vector<Layer> region;
    if (sprite && sprite->clipRegion()) {
      addStencil(*sprite->clipRegion(), context.matrix, context.window, region);
      if (!narrow(context, region)) return;
    }

    std::vector<Layer> clipped;
    std::vector<Layer>& content = region.empty() ? layers : clipped;
    if (const auto picture = object.picture()) addPicture(object, *picture, context, content);
    if (sprite) {
      for (const auto& child : sprite->children()) add(*child, context, content);
    }
    std::ranges::move(masked(std::move(clipped), std::move(region)), std::back_inserter(layers));
  }

  void addPicture(const DisplayObject& owner, const Picture& picture, const Context& context,
                  std::vector<Layer>& layers) {
    const Raster::Recipe recipe{context.matrix.linear(), context.color};
    int framesAtRest = 0;
    if (const Mark* before = previous_.markOf(&owner)) {
      if (before->linear == recipe.linear) framesAtRest = before->framesAtRest + 1;
    } else if (!cache_.has(picture) || cache_.has(picture, recipe)) {
      framesAtRest = FRAMES_TO_SETTLE;  // Most of what appears stands still.
    }
    framesAtRest = std::min(framesAtRest, FRAMES_TO_SETTLE);

    const bool sharp = quality_ == Renderer::Quality::Settled || framesAtRest == FRAMES_TO_SETTLE;
    std::optional<Layer> layer = place(picture, recipe, context.matrix, context.window, sharp);
    if (!layer) return;
    list_.marks_.push_back(
        {&owner, recipe.linear, framesAtRest, layer->area, hashedRaster(context.look, *layer)});
    layers.push_back(std::move(*layer));
  }

  void addSilhouette(const DisplayObject& object, const Matrix& matrix, const Rect& window,
                     std::vector<Layer>& layers) {
    if (!object.present()) return;
    if (const auto picture = object.picture()) addStencil(*picture, matrix, window, layers);
    if (const Sprite* sprite = object.asSprite()) {
      for (const auto& child : sprite->children()) {
        addSilhouette(*child, matrix * child->matrix(), window, layers);
      }
    }
  }

  void addStencil(const Picture& picture, const Matrix& matrix, const Rect& window,
                  std::vector<Layer>& layers) {
    const Raster::Recipe recipe{.linear = matrix.linear(), .silhouette = true};
    if (auto layer = place(picture, recipe, matrix, window, true))
      layers.push_back(std::move(*layer));
  }

  // Restricts what follows to a mask, and answers whether anything can still show.
  static bool narrow(Context& context, const std::vector<Layer>& mask) {
    context.window = context.window.intersected(areaOf(mask));
    for (const Layer& stencil : mask) context.look = hashedRaster(context.look, stencil);
    return !context.window.empty();
  }

  // Content that lies wholly in the solid part of its mask needs no more than its narrowed area.
  static std::vector<Layer> masked(std::vector<Layer> content, std::vector<Layer> mask) {
    const Rect area = areaOf(content);
    if (content.empty() || mask.front().solidArea().contains(area)) return content;
    std::vector<Layer> group;
    group.push_back({.area = area, .content = std::move(content), .mask = std::move(mask)});
    return group;
  }

  // Nothing for a picture that is out of sight, or still being measured.
  std::optional<Layer> place(const Picture& picture, Raster::Recipe recipe, const Matrix& matrix,
                             const Rect& window, bool sharp) {
    if (!matrix.inverted() || !cache_.measured(picture) ||
        !matrix.map(picture.ink()).inflated(1).intersects(window)) {
      return std::nullopt;
    }
    Layer layer;
    Rect needed = RasterCache::wholeExtent(picture, recipe.linear);
    layer.snapped = sharp && needed.width * needed.height <= largestRaster_;
    if (layer.snapped) {
      layer.placement = Matrix::translation(std::round(matrix.tx), std::round(matrix.ty));
      needed = needed.intersected(layer.placement.inverted()->map(window));
      if (needed.empty()) return std::nullopt;
    } else {
      const double scale = resamplingScale(picture, largestScale(matrix));
      recipe.linear = Matrix::scaling(scale, scale);
      layer.placement = matrix * Matrix::scaling(1 / scale, 1 / scale);
      needed = RasterCache::wholeExtent(picture, recipe.linear);
    }

    layer.raster = cache_.get(picture, recipe, needed);
    if (layer.raster->area.empty()) return std::nullopt;
    const Rect reach = layer.raster->area.inflated(layer.snapped ? 0 : 1);
    layer.area = layer.placement.map(reach).roundedOut().intersected(window);
    if (layer.area.empty()) return std::nullopt;
    return layer;
  }

  // The scale of the upright copy from which a moving picture is resampled. It goes in powers of
  // two, with a wide step round the natural size, so one or two copies serve a whole animation.
  double resamplingScale(const Picture& picture, double shownScale) const {
    const double relative = shownScale / viewScale_;
    double scale = viewScale_;
    if (relative > 1.25) scale *= std::exp2(std::ceil(std::log2(relative / 1.25)));
    if (relative < 0.4) scale *= relative < 0.2 ? 0.25 : 0.5;
    const Rect ink = picture.ink();
    while (ink.width * ink.height * scale * scale > largestRaster_) scale /= 2;
    return scale;
  }

  RasterCache& cache_ = RasterCache::instance();
  DisplayList& list_;
  const DisplayList& previous_;
  Matrix stageToCanvas_;
  double viewScale_;
  double largestRaster_;
  Renderer::Quality quality_;
};

DisplayList::DisplayList(const DisplayObject& root, const Matrix& view, const Rect& viewport,
                         Renderer::Quality quality, const DisplayList& previous) {
  // What is missing is measured and drawn on several threads during a walk, and a later one finds
  // it.
  RasterCache::instance().drawAside([&] {
    *this = DisplayList();
    Builder(*this, previous, root, view, viewport, quality);
  });
  // Sorted rather than hashed, which would allocate for every picture in every frame.
  markIndex_.reserve(marks_.size());
  for (std::size_t i = 0; i < marks_.size(); ++i) markIndex_.emplace_back(marks_[i].owner, i);
  std::ranges::sort(markIndex_, {}, &MarkIndex::first);
}

// An object is in the tree once, and so has one mark at most.
const DisplayList::Mark* DisplayList::markOf(const void* owner) const {
  const auto found = std::ranges::lower_bound(markIndex_, owner, {}, &MarkIndex::first);
  return found != markIndex_.end() && found->first == owner ? &marks_[found->second] : nullptr;
}

bool DisplayList::settled() const {
  return std::ranges::all_of(
      marks_, [](const Mark& mark) { return mark.framesAtRest == FRAMES_TO_SETTLE; });
}

void DisplayList::keepRasters() const { keepRastersOf(layers_); }

void DisplayList::keepRastersOf(const std::vector<Layer>& layers) {
  for (const Layer& layer : layers) {
    if (layer.raster) RasterCache::instance().markUsed(*layer.raster);
    keepRastersOf(layer.content);
    keepRastersOf(layer.mask);
  }
}

std::vector<Rect> DisplayList::differencesFrom(const DisplayList& previous) const {
  std::vector<Rect> differences;
  std::vector<bool> unchanged(previous.marks_.size());
  const Mark* highest = previous.marks_.data();
  for (const Mark& mark : marks_) {
    const Mark* before = previous.markOf(mark.owner);
    // A mark that used to lie under one already passed has been raised.
    if (before && before >= highest && before->look == mark.look && before->area == mark.area) {
      unchanged[before - previous.marks_.data()] = true;
      highest = before;
    } else {
      differences.push_back(mark.area);
    }
  }
  for (std::size_t i = 0; i < unchanged.size(); ++i) {
    if (!unchanged[i]) differences.push_back(previous.marks_[i].area);
  }
  return differences;
}

}  // namespace rt
