#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace rt {

// One thread beside the game's, for work that may take longer than a frame. A job runs there and
// answers with what is to be done with its result, which the game's thread runs from poll() or
// settle(), between frames, like a request's completion.
//
// A job shares nothing with the game's thread but what it was given and what it hands back.
class Worker {
 public:
  using Completion = std::function<void()>;
  // Runs off the game's thread. It may look at `cancelled` and end early: its completion is then
  // dropped anyway. One that throws has no completion.
  using Job = std::function<Completion(const std::atomic<bool>& cancelled)>;
  // Dropping it cancels the job: its completion is never run.
  using Ticket = std::shared_ptr<void>;

  Worker();
  // Cancels every job and waits for the one that is running.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  Ticket run(Job job);
  // Whether a job has yet to complete.
  bool busy() const;
  // Whether a completion waits for poll().
  bool ready() const;
  // Runs the completions that are ready.
  void poll();
  // Blocks until every job has ended or `patience` has passed. The completions wait for poll().
  void settle(std::chrono::milliseconds patience);

 private:
  struct Task;

  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Task>> waiting_;
  std::deque<std::shared_ptr<Task>> done_;
  std::shared_ptr<Task> running_;
  int unfinished_ = 0;  // Waiting, running or done but not yet polled.
  bool stopping_ = false;
  std::thread thread_;  // Last, so that it starts once everything that it uses is there.
};

}  // namespace rt
