#include "runtime/render/RasterCache.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "runtime/render/Ink.h"
#include "runtime/render/TextPicture.h"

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

Surface blank(const Rect& extent) {
  return {static_cast<int>(extent.width), static_cast<int>(extent.height)};
}

Matrix drawingMatrix(const Raster::Recipe& recipe, const Rect& extent) {
  return Matrix::translation(-extent.x, -extent.y) * recipe.linear;
}

// The raster of freshly painted pixels.
Raster finished(Surface surface, const Raster::Recipe& recipe, const Rect& extent) {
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

Raster draw(const Picture& picture, const Raster::Recipe& recipe, const Rect& extent) {
  Surface surface = blank(extent);
  if (recipe.silhouette) {
    picture.paintSilhouette(surface, drawingMatrix(recipe, extent));
  } else {
    picture.paint(surface, drawingMatrix(recipe, extent));
  }
  return finished(std::move(surface), recipe, extent);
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

using Task = std::packaged_task<std::optional<Raster>()>;

// Threads that draw pictures for the one that runs the game, which helps them while it waits.
class Painters {
 public:
  static Painters& instance() {
    static Painters painters;
    return painters;
  }

  Painters(const Painters&) = delete;
  Painters& operator=(const Painters&) = delete;

  bool any() const { return !threads_.empty(); }

  void post(Task task) {
    {
      const std::scoped_lock lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

  // Runs what is waiting on this thread too, until nothing is.
  void help() {
    while (auto task = next(false)) (*task)();
  }

 private:
  // Two threads beside the game's own, or fewer on a machine with fewer cores: more would take
  // the cores that sound and the system need.
  static constexpr unsigned MOST_THREADS = 2;

  Painters() {
    // Each thread would otherwise get memory of its own from the allocator, which keeps what was
    // freed in it round the pixels that stay in the cache; drawing allocates too little to
    // contend for one.
    mallopt(M_ARENA_MAX, 1);
    const unsigned count =
        std::min(MOST_THREADS, std::max(std::thread::hardware_concurrency(), 1U) - 1);
    for (unsigned i = 0; i < count; ++i) {
      threads_.emplace_back([this] {
        while (auto task = next(true)) (*task)();
      });
    }
  }

  ~Painters() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  std::optional<Task> next(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return std::nullopt;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// What a picture that is being drawn aside shows in the meantime.
const std::shared_ptr<const Raster>& placeholder() {
  static const auto empty = std::make_shared<const Raster>(Raster{.surface = Surface(0, 0)});
  return empty;
}

}  // namespace

struct RasterCache::Aside {
  struct Job {
    const Picture* picture;
    Raster::Recipe recipe;
    std::future<std::optional<Raster>> raster;
  };

  const Job* find(const Picture& picture) const {
    const auto job = std::ranges::find(jobs, &picture, &Job::picture);
    return job == jobs.end() ? nullptr : &*job;
  }
  bool has(const Picture& picture, const Raster::Recipe& recipe) const {
    return std::ranges::any_of(
        jobs, [&](const Job& job) { return job.picture == &picture && job.recipe == recipe; });
  }

  // Lets every drawing end, for the pictures may go once the walk is over.
  void finish() {
    Painters::instance().help();
    for (Job& job : jobs) job.raster.wait();
  }

  std::vector<Job> jobs;
};

RasterCache& RasterCache::instance() {
  static RasterCache cache;
  return cache;
}

Rect RasterCache::wholeExtent(const Picture& picture, const Matrix& linear) {
  return linear.map(picture.ink()).inflated(2).roundedOut();
}

bool RasterCache::has(const Picture& picture) const {
  return rasters_.contains(&picture) || (aside_ && aside_->find(picture));
}

bool RasterCache::has(const Picture& picture, const Raster::Recipe& recipe) const {
  const auto found = rasters_.find(&picture);
  return (found != rasters_.end() &&
          std::ranges::any_of(found->second,
                              [&](const auto& raster) { return raster->recipe == recipe; })) ||
         (aside_ && aside_->has(picture, recipe));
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

  // One that is being drawn aside is looked at again once it is there.
  if (aside_ && aside_->has(picture, recipe)) return placeholder();

  // Most of what reaches past the screen is a background that never moves, so only the part in
  // sight is drawn at first. Once a picture has shown that it moves, it is drawn whole.
  const Rect extent = has(picture, recipe) ? wholeExtent(picture, recipe.linear) : needed;
  if (!recipe.color.neutral()) {
    const auto plain = get(picture, {.linear = recipe.linear}, extent);
    if (plain == placeholder()) {
      // Tinted in the second walk, but known to be coming in this one.
      std::promise<std::optional<Raster>> later;
      later.set_value(std::nullopt);
      aside_->jobs.push_back({&picture, recipe, later.get_future()});
      return plain;
    }
    return keep(picture, std::make_shared<Raster>(tinted(*plain, recipe)));
  }
  if (aside_) {
    if (auto painting =
            picture.painting(drawingMatrix(recipe, extent), static_cast<int>(extent.width),
                             static_cast<int>(extent.height), recipe.silhouette)) {
      Task task([painting = std::move(painting), recipe, extent]() -> std::optional<Raster> {
        Surface surface = blank(extent);
        if (!painting(surface)) return std::nullopt;
        return finished(std::move(surface), recipe, extent);
      });
      aside_->jobs.push_back({&picture, recipe, task.get_future()});
      Painters::instance().post(std::move(task));
      return placeholder();
    }
  }
  return keep(picture, std::make_shared<Raster>(draw(picture, recipe, extent)));
}

bool RasterCache::drawAside(const std::function<void()>& walk) {
  if (aside_ || !asideAllowed_ || !Painters::instance().any()) {
    walk();
    return false;
  }
  Aside aside;
  aside_ = &aside;
  try {
    walk();
  } catch (...) {
    aside_ = nullptr;
    aside.finish();
    throw;
  }
  aside_ = nullptr;
  aside.finish();
  // In the order of the walk, so that the cache makes room as it would have.
  for (Aside::Job& job : aside.jobs) {
    // One that failed is drawn again by `get`, which says why.
    if (std::optional<Raster> raster = job.raster.get()) {
      keep(*job.picture, std::make_shared<Raster>(std::move(*raster)));
    }
  }
  return !aside.jobs.empty();
}

std::shared_ptr<const Raster> RasterCache::keep(const Picture& picture,
                                                std::shared_ptr<Raster> raster) {
  raster->serial = ++serials_;
  raster->lastUsed = frame_;

  Rasters& rasters = rasters_[&picture];
  if (rasters.size() >= RASTERS_PER_PICTURE) dropStalest(rasters);
  bytes_ += raster->bytes();
  rasters.insert(rasters.begin(), std::move(raster));
  return rasters.front();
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
  bool dropped = false;
  for (auto& [picture, rasters] : rasters_) {
    std::erase_if(rasters, [&](const auto& raster) {
      const bool idle = raster->lastUsed + IDLE_FRAMES < frame_;
      if (idle) bytes_ -= raster->bytes();
      dropped = dropped || idle;
      return idle;
    });
  }
  std::erase_if(rasters_, [](const auto& entry) { return entry.second.empty(); });
  // What has gone out of sight may have been the last to use some sizes of type. A still screen
  // drops nothing, and keeps its fonts.
  if (dropped) forgetUnusedFonts();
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
