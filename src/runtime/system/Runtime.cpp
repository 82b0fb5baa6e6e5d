#include "runtime/system/Runtime.h"

#include <algorithm>

#include "runtime/art/Library.h"
#include "runtime/core/Error.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Audio.h"
#include "runtime/system/Host.h"
#include "runtime/system/Network.h"
#include "runtime/system/Scheduler.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Worker.h"

namespace rt {
namespace {

Runtime* currentRuntime = nullptr;

// Rounded up, so that a timer of one second comes before the 24th frame rather than just after it.
std::chrono::microseconds frameInterval(double framesPerSecond) {
  return std::chrono::ceil<std::chrono::microseconds>(
      std::chrono::duration<double>(1 / framesPerSecond));
}

}  // namespace

Runtime::Runtime(Host& host, const Settings& settings)
    : host_(host), settings_(std::make_unique<Settings>(settings)) {
  if (exists()) throw Error("a runtime is already running");
  library_ = std::make_unique<Library>(host.artFolders());
  scheduler_ = std::make_unique<Scheduler>();
  audio_ = std::make_unique<Audio>(host);
  network_ = std::make_unique<Network>(settings.text("caFile"));
  stage_ = make<Stage>(STAGE_WIDTH, STAGE_HEIGHT);
  setFrameRate(FRAME_RATE);
  currentRuntime = this;
}

Runtime::~Runtime() {
  // The app goes first, while everything that its destructors may use is still here.
  scheduler_->clear();
  stage_->removeAllChildren();
  root_.reset();
  stage_->removeAllChildren();
  scheduler_->clear();
  stage_.reset();
  // The app, and with it the save, is gone before anything waits for the worker. Whatever the app
  // left running is cancelled, and the job under way is waited for, but only for a moment.
  worker_.reset();
  network_.reset();
  audio_.reset();
  currentRuntime = nullptr;
}

Runtime& Runtime::current() {
  if (!exists()) throw Error("no runtime is running");
  return *currentRuntime;
}

Worker& Runtime::worker() const {
  if (!worker_) worker_ = std::make_unique<Worker>();
  return *worker_;
}

bool Runtime::exists() { return currentRuntime != nullptr; }

void Runtime::start(const RootFactory& makeRoot) {
  const DispatchScope scope;
  root_ = makeRoot();
  stage_->addChildAt(*root_, 0);
}

void Runtime::setFrameRate(double framesPerSecond) {
  const double rate = framesPerSecond > 0 ? std::clamp(framesPerSecond, 0.01, 1000.0) : 0;
  if (rate == frameRate_) return;
  frameRate_ = rate;
  nextFrame_.reset();
  if (rate > 0) nextFrame_ = host_.uptime() + frameInterval(rate);
}

void Runtime::exit(int code) {
  if (!exitCode_) exitCode_ = code;
}

void Runtime::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  const DispatchScope scope;
  (active ? activated : deactivated).emit();
}

void Runtime::close() {
  if (exitCode_) return;
  setActive(false);
  const DispatchScope scope;
  exiting.emit();
  exit();
}

bool Runtime::update() {
  bool delivered = network_->busy() || (worker_ && worker_->busy());
  network_->poll();
  if (worker_) {
    // As in a timer's callback, what a completion lets go of goes once it has returned.
    const DispatchScope scope;
    worker_->poll();
  }
  const auto now = host_.uptime();
  while (!exitCode_ && scheduler_->runNextDue(now)) delivered = true;
  const auto frameIsDue = [&] { return !exitCode_ && nextFrame_ && *nextFrame_ <= now; };
  if (frameIsDue()) {
    scheduler_->runShortest();
    delivered = true;
  }
  // One of those calls may have suspended the app.
  if (frameIsDue()) runFrame();
  return delivered;
}

std::optional<std::chrono::microseconds> Runtime::nextDeadline() const {
  if (worker_ && worker_->ready()) return host_.uptime();
  const auto timer = scheduler_->nextDue();
  if (timer && nextFrame_) return std::min(*timer, *nextFrame_);
  return timer ? timer : nextFrame_;
}

void Runtime::runFrame() {
  // Frames keep their beat, but those that were missed are not made up for.
  const auto interval = frameInterval(frameRate_);
  const auto now = host_.uptime();
  nextFrame_ = (now - *nextFrame_ < interval / 2 ? *nextFrame_ : now) + interval;

  ++frameCount_;
  const DispatchScope scope;
  MovieClip::advanceAll();
  enterFrame.emit();
}

}  // namespace rt
