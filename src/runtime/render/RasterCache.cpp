#include "runtime/render/RasterCache.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "runtime/render/Ink.h"
#include "runtime/render/TextPicture.h"

namespace rt {
namespace {

// A dial that rests at a new angle after every tap would otherwise keep them all.
constexpr std::size_t RASTERS_PER_PICTURE = 6;
// The game keeps the pictures of boxes long left behind, but their pixels need not stay: they go
// once out of sight this long, and are looked for this often, so that what a screen left behind
// held has gone ten seconds later, whenever that falls. Fonts are let go less often.
constexpr std::uint64_t IDLE_FRAMES = 240;
constexpr std::uint64_t SWEEP_FRAMES = 16;
// A large picture, such as a box, is drawn in bands of rows, on as many threads. Where the bands
// meet nothing shows, but a gradient may come out a level apart from one drawn whole.
constexpr double LEAST_PIXELS_IN_BANDS = 1 << 18;
constexpr int LEAST_BAND_ROWS = 256;
constexpr int MOST_BANDS = 5;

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

// How many bands a picture of that extent is drawn in: on every machine the same, so that the same
// pixels come of it.
int bandsFor(const Rect& extent) {
  if (extent.width * extent.height < LEAST_PIXELS_IN_BANDS) return 1;
  return std::clamp(static_cast<int>(extent.height) / LEAST_BAND_ROWS, 1, MOST_BANDS);
}

bool paintBand(const Picture::Painting& painting, Surface& surface, int band, int bands) {
  const int top = surface.height() * band / bands;
  Surface rows = surface.rows(top, surface.height() * (band + 1) / bands);
  return painting(rows, top);
}

// Draws with a picture's painting, in its bands one after the other, or answers nothing if the
// painting fails.
std::optional<Raster> paintedBandByBand(const Picture::Painting& painting,
                                        const Raster::Recipe& recipe, const Rect& extent) {
  Surface surface = blank(extent);
  const int bands = bandsFor(extent);
  for (int band = 0; band < bands; ++band) {
    if (!paintBand(painting, surface, band, bands)) return std::nullopt;
  }
  surface.markDrawn();
  return finished(std::move(surface), recipe, extent);
}

Raster draw(const Picture& picture, const Raster::Recipe& recipe, const Rect& extent) {
  const Matrix matrix = drawingMatrix(recipe, extent);
  // As the painters would draw it, so that it comes out as theirs would.
  if (const auto painting = picture.painting(matrix, static_cast<int>(extent.width),
                                             static_cast<int>(extent.height), recipe.silhouette)) {
    if (std::optional<Raster> raster = paintedBandByBand(painting, recipe, extent)) {
      return std::move(*raster);
    }
    // Drawn again below, which says what went wrong.
  }
  Surface surface = blank(extent);
  if (recipe.silhouette) {
    picture.paintSilhouette(surface, matrix);
  } else {
    picture.paint(surface, matrix);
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

using Task = std::packaged_task<void()>;

// Threads that draw pictures for the one that runs the game, which helps them while it waits.
class Painters {
 public:
  static Painters& instance() {
    static Painters painters;
    return painters;
  }

  Painters(const Painters&) = delete;
  Painters& operator=(const Painters&) = delete;

  unsigned count() const { return static_cast<unsigned>(threads_.size()); }

  void post(Task task) {
    {
      const std::scoped_lock lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

  // Runs what is waiting on this thread too, until nothing is.
  void help() {
    std::unique_lock lock(mutex_);
    while (!tasks_.empty()) run(lock);
  }

  // Each thread keeps fonts of its own for the text that it draws. Has every one that has drawn let
  // go of those that no laid-out text holds, and waits until they have.
  void forgetUnusedFonts() {
    std::unique_lock lock(mutex_);
    const std::uint64_t round = ++forgettings_;
    wake_.notify_all();
    forgotten_.wait(lock, [&] { return stopping_ || forgetters_ == threads_.size() * round; });
  }

 private:
  // Half the cores, but two threads beside the game's own wherever there are three, and no more
  // than four: more would take the cores that sound and the system need, and six drew no first
  // frame sooner.
  static constexpr unsigned MOST_THREADS = 4;

  Painters() {
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1U);
    const unsigned count = std::min(MOST_THREADS, std::max(cores / 2, std::min(cores - 1, 2U)));
    // Two pools of memory in the allocator, which the threads share as they come. With one, threads
    // that allocated at once waited for each other, which drawing does all the time, and the
    // largest boxes took up to half as long again; with one for each, the free memory that each
    // keeps among what stays added up, and memory grew a little more over a game. What the cache
    // keeps is made on the game's thread (see drawAside), so the drawing threads allocate only what
    // a drawing needs while it lasts, and their fonts.
    mallopt(M_ARENA_MAX, 2);
    // Left to itself, the allocator keeps free memory at the end of a pool up to twice the largest
    // block that it has handed back to the system, some megabytes once a box has gone, and a sweep
    // hands back only the first pool's. Fixed limits hand it back as it is freed. Pictures up to
    // the size of a whole screen stay with the allocator, as they did once it had raised its limit.
    mallopt(M_TRIM_THRESHOLD, 256 << 10);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
  }

  ~Painters() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void serve() {
    std::uint64_t round = 0;
    bool drawn = false;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stopping_ || !tasks_.empty() || forgettings_ != round; });
      if (!tasks_.empty()) {
        run(lock);
        drawn = true;
      } else if (forgettings_ != round) {
        ++round;
        // A thread that has drawn nothing has no fonts, and asking would make it a set.
        if (drawn) {
          lock.unlock();
          rt::forgetUnusedFonts();
          lock.lock();
        }
        ++forgetters_;
        forgotten_.notify_all();
      } else {
        return;
      }
    }
  }

  // Takes the first task, and runs it with the lock let go.
  void run(std::unique_lock<std::mutex>& lock) {
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::condition_variable forgotten_;
  std::uint64_t forgettings_ = 0;
  std::uint64_t forgetters_ = 0;  // Threads' rounds of forgetting done, all told.
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Has the painters do some work, and answers what it comes to.
template <class Work>
auto onPainters(Work work) {
  std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
  auto result = task.get_future();
  Painters::instance().post(Task(std::move(task)));
  return result;
}

// Has the painters draw a picture, a large one in bands at once. The pixels are made here and come
// back painted, or nothing if the painting failed.
std::future<std::optional<Surface>> paintedAside(Picture::Painting painting, const Rect& extent) {
  struct Drawing {
    Picture::Painting painting;
    Surface surface;
    std::atomic<int> unpainted;
    std::atomic<bool> failed = false;
    std::mutex mutex;
    std::exception_ptr fault;
    std::promise<std::optional<Surface>> painted;
  };
  const int bands = bandsFor(extent);
  const auto drawing = std::make_shared<Drawing>(std::move(painting), blank(extent), bands);
  auto painted = drawing->painted.get_future();
  for (int band = 0; band < bands; ++band) {
    Painters::instance().post(Task([drawing, band, bands] {
      try {
        if (!paintBand(drawing->painting, drawing->surface, band, bands)) drawing->failed = true;
      } catch (...) {
        const std::scoped_lock lock(drawing->mutex);
        drawing->fault = std::current_exception();
      }
      // The band that ends last hands the pixels over.
      if (--drawing->unpainted > 0) return;
      if (drawing->fault) return drawing->painted.set_exception(drawing->fault);
      if (drawing->failed) return drawing->painted.set_value(std::nullopt);
      drawing->surface.markDrawn();
      drawing->painted.set_value(std::move(drawing->surface));
    }));
  }
  return painted;
}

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
    Rect extent;
    std::future<std::optional<Surface>> painted;
  };
  struct Measure {
    const Picture* picture;
    std::future<std::optional<Rect>> ink;
  };

  const Job* find(const Picture& picture) const {
    const auto job = std::ranges::find(jobs, &picture, &Job::picture);
    return job == jobs.end() ? nullptr : &*job;
  }
  bool has(const Picture& picture, const Raster::Recipe& recipe) const {
    return std::ranges::any_of(
        jobs, [&](const Job& job) { return job.picture == &picture && job.recipe == recipe; });
  }
  bool failed(const Picture& picture, const Raster::Recipe& recipe) const {
    return std::ranges::any_of(unpainted, [&](const auto& entry) {
      return entry.first == &picture && entry.second == recipe;
    });
  }

  // Lets every drawing and measuring end, for the pictures may go once the walk is over.
  void finish() {
    Painters::instance().help();
    for (Job& job : jobs) job.painted.wait();
    for (Measure& measure : measures) measure.ink.wait();
  }

  std::vector<Job> jobs;
  std::vector<Measure> measures;
  // What came back empty, a tint that waited for its plain raster or a drawing or a measuring that
  // failed, is done on the game's thread in the walks that follow, which say what went wrong.
  std::vector<std::pair<const Picture*, Raster::Recipe>> unpainted;
  std::vector<const Picture*> unmeasured;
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
      // Tinted in a later walk, but known to be coming in this one.
      std::promise<std::optional<Surface>> later;
      later.set_value(std::nullopt);
      aside_->jobs.push_back({&picture, recipe, extent, later.get_future()});
      return placeholder();
    }
    return keep(picture, std::make_shared<Raster>(tinted(*plain, recipe)));
  }
  if (aside_ && !aside_->failed(picture, recipe)) {
    if (auto painting =
            picture.painting(drawingMatrix(recipe, extent), static_cast<int>(extent.width),
                             static_cast<int>(extent.height), recipe.silhouette)) {
      aside_->jobs.push_back({&picture, recipe, extent, paintedAside(std::move(painting), extent)});
      return placeholder();
    }
  }
  return keep(picture, std::make_shared<Raster>(draw(picture, recipe, extent)));
}

bool RasterCache::measured(const Picture& picture) {
  if (!aside_ || std::ranges::find(aside_->unmeasured, &picture) != aside_->unmeasured.end()) {
    return true;
  }
  if (std::ranges::find(aside_->measures, &picture, &Aside::Measure::picture) !=
      aside_->measures.end()) {
    return false;
  }
  Picture::Measuring measuring = picture.inkMeasuring();
  if (!measuring) return true;
  aside_->measures.push_back({&picture, onPainters(std::move(measuring))});
  return false;
}

void RasterCache::drawAside(const std::function<void()>& walk) {
  if (aside_ || !asideAllowed_ || Painters::instance().count() == 0) return walk();
  Aside aside;
  do {
    aside.jobs.clear();
    aside.measures.clear();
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
    // In the order of the walk, so that the cache makes room as it would have. The rasters are
    // finished here, so that what the cache keeps is in the game's thread's memory.
    for (Aside::Job& job : aside.jobs) {
      if (std::optional<Surface> painted = job.painted.get()) {
        keep(*job.picture,
             std::make_shared<Raster>(finished(std::move(*painted), job.recipe, job.extent)));
      } else {
        aside.unpainted.emplace_back(job.picture, job.recipe);
      }
    }
    for (Aside::Measure& measure : aside.measures) {
      if (const std::optional<Rect> ink = measure.ink.get()) {
        measure.picture->learnInk(*ink);
      } else {
        aside.unmeasured.push_back(measure.picture);
      }
    }
  } while (!aside.jobs.empty() || !aside.measures.empty());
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
  fontsUnused_ = fontsUnused_ || dropped;
  const bool fontTime = frame_ % IDLE_FRAMES == 0;
  if (fontTime && std::exchange(fontsUnused_, false)) {
    forgetUnusedFonts();
    Painters::instance().forgetUnusedFonts();
    releaseHeldOverFonts();
  }
  // The allocator would otherwise hold on to what a scene that has gone once needed. A screen
  // that has neither drawn nor dropped anything since the last time has nothing to hand back, and
  // looking costs a still screen a few milliseconds: the whole heap is walked.
  if (dropped || (fontTime && serials_ != trimmedAt_)) {
    malloc_trim(0);
    trimmedAt_ = serials_;
  }
}

void RasterCache::trim(std::size_t budget) {
  if (frame_ % SWEEP_FRAMES == 0) sweep();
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
