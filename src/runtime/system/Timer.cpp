/*
 * Shares each callback between its Timer and the scheduler's queue. Emptying the function through
 * either pointer cancels the call, and the queue drops the empty entry when it reaches the front.
 */
#include "runtime/system/Timer.h"

#include <utility>

#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Scheduler.h"

namespace rt {
namespace {

Scheduler::Call schedule(double milliseconds, Timer::Callback callback) {
  const Runtime& runtime = Runtime::current();
  auto call = std::make_shared<Timer::Callback>(std::move(callback));
  runtime.scheduler().add(runtime.host().uptime(), milliseconds, call);
  return call;
}

}  // namespace

// The old call is cancelled as `replaced` dies, when waiting_ already holds the new one. Whatever
// that callback's destruction sets off finds this timer in its new state.
Timer& Timer::operator=(Timer&& other) noexcept {
  Timer replaced;
  replaced.waiting_ = std::exchange(waiting_, std::move(other.waiting_));
  return *this;
}

void Timer::start(double milliseconds, Callback callback) {
  Timer replaced;
  replaced.waiting_ = std::exchange(waiting_, schedule(milliseconds, std::move(callback)));
}

void Timer::stop() {
  // The callback dies last, for it may hold the only reference to this timer's owner.
  if (const auto waiting = std::move(waiting_)) std::exchange(*waiting, nullptr);
}

void callLater(double milliseconds, Timer::Callback callback) {
  schedule(milliseconds, std::move(callback));
}

}  // namespace rt
