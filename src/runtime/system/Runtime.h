#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/core/Ref.h"
#include "runtime/core/Signal.h"

namespace rt {

class Audio;
class Host;
class Library;
class Network;
class Scheduler;
class Settings;
class Sprite;
class Stage;
class Worker;

// One running app: its stage, art, frames, timers, sound and requests. It is single-threaded but
// for its worker, whose results come back between frames, and a process has one at a time, which
// everything else in this folder finds through current().
class Runtime {
 public:
  using RootFactory = std::function<Ref<Sprite>()>;

  static constexpr int STAGE_WIDTH = 640;
  static constexpr int STAGE_HEIGHT = 1120;
  static constexpr double FRAME_RATE = 24;

  // The host must outlive the runtime.
  Runtime(Host& host, const Settings& settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Throws Error when there is none.
  static Runtime& current();
  static bool exists();

  // Builds the app's root object and puts it at the bottom of the stage. The root's constructor
  // can already use everything here, the stage included.
  void start(const RootFactory& makeRoot);
  Sprite* root() const { return root_.get(); }

  Stage& stage() const { return *stage_; }
  Host& host() const { return host_; }
  const Settings& settings() const { return *settings_; }

  // At 0 the timelines and enter-frame stop. Input, timers, requests and drawing go on.
  double frameRate() const { return frameRate_; }
  void setFrameRate(double framesPerSecond);

  // Ends the loop once the present event has been handled. The first code given stands.
  void exit(int code = 0);
  std::optional<int> exitCode() const { return exitCode_; }

  // The app starts active, so the first of these that it hears is `deactivated`.
  Signal<> activated;
  Signal<> deactivated;
  Signal<> exiting;

  // The host's side.
  void setActive(bool active);
  // What closing the window does: deactivate, exiting, and then exit().
  void close();
  // Delivers the completions and timers that are due, and then a frame if one is due. Answers
  // whether anything may have been delivered.
  bool update();
  // The host's uptime at which update() next has a timer, a frame or a worker's result to deliver.
  std::optional<std::chrono::microseconds> nextDeadline() const;
  long frameCount() const { return frameCount_; }

  // What Timer, FrameListener, Sound and HttpRequest are built on.
  Scheduler& scheduler() const { return *scheduler_; }
  Audio& audio() const { return *audio_; }
  Network& network() const { return *network_; }
  // Made when first asked for.
  Worker& worker() const;
  bool hasWorker() const { return worker_ != nullptr; }
  Signal<> enterFrame;

 private:
  void runFrame();

  Host& host_;
  std::unique_ptr<const Settings> settings_;
  std::unique_ptr<Library> library_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Network> network_;
  mutable std::unique_ptr<Worker> worker_;
  Ref<Stage> stage_;
  Ref<Sprite> root_;
  double frameRate_ = 0;
  std::optional<std::chrono::microseconds> nextFrame_;
  long frameCount_ = 0;
  bool active_ = true;
  std::optional<int> exitCode_;
};

}  // namespace rt
