#pragma once

#include <functional>
#include <memory>

namespace rt {

// A one-shot timer that dies with its owner. Timers fire between frames, in the order of their due
// times and then of their starts, and one of 1 ms or less always fires before the next frame. The
// callback may restart, stop or destroy its timer.
class Timer {
 public:
  using Callback = std::function<void()>;

  Timer() = default;
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  ~Timer() { stop(); }

  // Replaces the call that is waiting, if there is one.
  void start(double milliseconds, Callback callback);
  void stop();
  // Already false inside the callback.
  bool running() const { return waiting_ && *waiting_; }

 private:
  std::shared_ptr<Callback> waiting_;
};

// A call that nobody owns and nothing can cancel, in the same order as the timers. The callback
// must keep alive what it uses, or be wrapped by Lifetime::guard.
void callLater(double milliseconds, Timer::Callback callback);

}  // namespace rt
