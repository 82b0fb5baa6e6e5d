#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace rt {

// The queue behind Timer and callLater. Emptying a callback cancels its call.
class Scheduler {
 public:
  using Time = std::chrono::microseconds;
  using Call = std::shared_ptr<std::function<void()>>;

  // Every call waits at least 1 ms, so one that schedules itself cannot hold up the loop.
  void add(Time now, double milliseconds, Call call);
  std::optional<Time> nextDue();

  // Runs the first call if it is due, and tells whether it was.
  bool runNextDue(Time now);
  // Runs the waiting calls of the shortest delay, due or not. Input can arrive a moment before a
  // frame, and the game counts on its deferred callbacks running before the next step.
  void runShortest();
  // Cancels every call.
  void clear();

 private:
  struct Entry {
    Call call;
    bool shortest;
  };

  std::multimap<Time, Entry> queue_;  // Equal times keep the order of insertion.
};

}  // namespace rt
