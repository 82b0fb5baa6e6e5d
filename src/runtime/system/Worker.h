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
// A job shares nothing with the game's thread but what it was given and what it hands back. What a
// job and its completion hold is let go of on the worker, whether the completion ran or not, so
// that the game's thread never takes down what a job built.
class Worker {
 public:
  using Completion = std::function<void()>;
  // Runs off the game's thread. It may look at `cancelled` and end early: its completion is then
  // dropped anyway. One that throws has no completion.
  using Job = std::function<Completion(const std::atomic<bool>& cancelled)>;
  // Dropping it cancels the job: its completion is never run.
  using Ticket = std::shared_ptr<void>;

  // How long the worker's end waits for the job that is running.
  static constexpr std::chrono::milliseconds PATIENCE{250};

  Worker();
  // Cancels every job and waits at most PATIENCE for the one that is running. One that runs on
  // past that is left to run on a thread of its own, which keeps everything that the job holds.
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

  // How many workers' threads were left running a job when the worker ended, and run still. The
  // process must not run its static destructors under them: it ends with std::_Exit instead.
  static int abandoned();

 private:
  struct Task;
  struct State;

  static void work(const std::shared_ptr<State>& state);

  // Shared with the thread, which may outlive the worker.
  std::shared_ptr<State> state_;
  std::thread thread_;  // Last, so that it starts once everything that it uses is there.
};

}  // namespace rt
