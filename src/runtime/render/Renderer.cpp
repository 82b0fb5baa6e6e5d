#include "runtime/render/Renderer.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "runtime/display/Changes.h"
#include "runtime/display/Stage.h"
#include "runtime/render/DisplayList.h"

namespace rt {
namespace {

// Rasters that are out of sight stay cached until the cache takes this many canvases' memory.
constexpr std::size_t CACHE_BUDGET_IN_CANVASES = 6;
constexpr std::size_t LEAST_CACHE_BUDGET = 16 << 20;
// Two areas are redrawn as one when that costs fewer extra pixels than a second pass is worth.
constexpr double PIXELS_WORTH_A_PASS = 4096;

double pixelsIn(const Rect& rect) { return rect.width * rect.height; }

std::vector<Rect> merged(const std::vector<Rect>& areas) {
  std::vector<Rect> result;
  for (Rect area : areas) {
    const auto cheaperTogether = [&area](const Rect& other) {
      return pixelsIn(area.united(other)) <= pixelsIn(area) + pixelsIn(other) + PIXELS_WORTH_A_PASS;
    };
    for (auto other = std::ranges::find_if(result, cheaperTogether); other != result.end();
         other = std::ranges::find_if(result, cheaperTogether)) {
      area = area.united(*other);
      result.erase(other);
    }
    result.push_back(area);
  }
  return result;
}

void setSource(Pen& pen, const Layer& layer) {
  const Raster& raster = *layer.raster;
  pen.transform(layer.placement);
  cairo_set_source_surface(pen, raster.surface.get(), raster.area.x, raster.area.y);
  cairo_identity_matrix(pen);
  cairo_pattern_set_filter(cairo_get_source(pen),
                           layer.snapped ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
}

void compose(Pen& pen, std::span<const Layer> layers, const Rect& area);

void setSource(Pen& pen, std::span<const Layer> layers, const Rect& area) {
  if (layers.size() == 1 && layers[0].raster && layers[0].alpha == 1 &&
      layers[0].area.contains(area)) {
    return setSource(pen, layers[0]);
  }
  cairo_push_group(pen);
  compose(pen, layers, area);
  cairo_pop_group_to_source(pen);
}

void setMaskedSource(Pen& pen, const Layer& group, const Rect& area) {
  cairo_push_group(pen);
  compose(pen, group.content, area);
  setSource(pen, group.mask, area);
  cairo_set_operator(pen, CAIRO_OPERATOR_DEST_IN);
  cairo_paint(pen);
  cairo_pop_group_to_source(pen);
}

// The last layer that hides everything beneath it in `area`, if there is one.
std::optional<std::size_t> topmostCover(std::span<const Layer> layers, const Rect& area) {
  for (std::size_t i = layers.size(); i-- > 0;) {
    const Layer& layer = layers[i];
    if (layer.alpha == 1 && layer.area.contains(area) && layer.solidArea().contains(area)) return i;
  }
  return std::nullopt;
}

// Clips to where the layer can paint within `part`, and answers whether there is any such place.
// Where a raster on whole pixels is clear, it would leave the canvas as it is.
bool clipToInk(Pen& pen, const Layer& layer, const Rect& part) {
  if (!layer.raster || !layer.snapped || layer.raster->inked.empty()) {
    pen.clipTo(part);
    return true;
  }
  bool inked = false;
  for (const Rect& ink : layer.raster->inked) {
    const Rect reached = layer.placement.map(ink).intersected(part);
    if (reached.empty()) continue;
    cairo_rectangle(pen, reached.x, reached.y, reached.width, reached.height);
    inked = true;
  }
  if (inked) cairo_clip(pen);
  return inked;
}

void compose(Pen& pen, std::span<const Layer> layers, const Rect& area) {
  const std::optional<std::size_t> cover = topmostCover(layers, area);
  for (std::size_t i = cover.value_or(0); i < layers.size(); ++i) {
    const Layer& layer = layers[i];
    const Rect part = layer.area.intersected(area);
    if (part.empty()) continue;
    cairo_save(pen);
    if (!clipToInk(pen, layer, part)) {
      cairo_restore(pen);
      continue;
    }
    if (layer.raster) {
      setSource(pen, layer);
      // Nothing shows through the cover, so its pixels are copied rather than blended.
      if (i == cover) cairo_set_operator(pen, CAIRO_OPERATOR_SOURCE);
    } else if (layer.mask.empty()) {
      setSource(pen, layer.content, part);
    } else {
      setMaskedSource(pen, layer, part);
    }
    cairo_paint_with_alpha(pen, layer.alpha);
    cairo_restore(pen);
  }
}

void fill(Pen& pen, const Rect& area, Argb color) {
  cairo_save(pen);
  pen.clipTo(area);
  pen.setColor(color, (color >> 24) / 255.0);
  cairo_set_operator(pen, CAIRO_OPERATOR_SOURCE);
  cairo_paint(pen);
  cairo_restore(pen);
}

}  // namespace

struct Renderer::State {
  StillFrames stillFrames;
  DisplayList shown;
  std::optional<std::pair<Canvas, View>> target;
  Quality quality = Quality::Live;
  std::uint64_t changesShown = 0;  // The count of changes when `shown` was made.

  void trimCache(const Rect& viewport) const {
    const auto canvasBytes = static_cast<std::size_t>(pixelsIn(viewport)) * sizeof(Argb);
    RasterCache::instance().trim(
        std::max(LEAST_CACHE_BUDGET, CACHE_BUDGET_IN_CANVASES * canvasBytes));
  }
};

Renderer::Renderer(StillFrames stillFrames)
    : state_(std::make_unique<State>(State{.stillFrames = stillFrames})) {}
Renderer::~Renderer() = default;

std::vector<Rect> Renderer::render(const DisplayObject& root, const Canvas& canvas,
                                   const View& view, Quality quality) {
  const Rect whole = Rect::fromEdges(0, 0, canvas.width, canvas.height);
  if (whole.empty()) return {};
  const Rect viewport =
      view.viewport.empty() ? whole : view.viewport.roundedOut().intersected(whole);
  const bool fresh = state_->target != std::pair(canvas, view);
  // Most frames of a game that waits for a touch change nothing, and walking the tree to find that
  // took a third of the time that the game's thread spent on them. Only a stage's tree counts its
  // changes.
  const bool still = !fresh && root.stage() == &root && quality == state_->quality &&
                     Changes::count() == state_->changesShown && state_->shown.settled();
  if (still && state_->stillFrames == StillFrames::Skipped) {
    state_->shown.keepRasters();
    state_->trimCache(viewport);
    return {};
  }

  DisplayList list(root, view.matrix, viewport, quality, state_->shown);
  const std::vector<Rect> changed =
      fresh ? std::vector{viewport} : merged(list.differencesFrom(state_->shown));
  if (still && !changed.empty()) {
    throw std::logic_error("the display tree changed without counting the change");
  }
  if (!changed.empty()) {
    Surface surface(canvas);
    Pen pen(surface);
    if (fresh && viewport != whole) fill(pen, whole, 0xFF000000);
    for (const Rect& area : changed) {
      if (!topmostCover(list.layers(), area)) fill(pen, area, view.background);
      compose(pen, list.layers(), area);
    }
  }

  state_->shown = std::move(list);
  state_->target = {canvas, view};
  state_->quality = quality;
  state_->changesShown = Changes::count();
  state_->trimCache(viewport);
  return fresh ? std::vector{whole} : changed;
}

void Renderer::invalidate() { state_->target.reset(); }

std::size_t Renderer::cachedBytes() { return RasterCache::instance().bytes(); }

void Renderer::allowDrawingAside(bool allowed) {
  RasterCache::instance().allowDrawingAside(allowed);
}

}  // namespace rt
