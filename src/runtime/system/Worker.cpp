#include "runtime/system/Worker.h"

#include <utility>

namespace rt {
namespace {

std::atomic<int> abandonedThreads = 0;

}  // namespace

struct Worker::Task {
  Job job;
  Completion completion;
  std::atomic<bool> cancelled = false;
};

struct Worker::State {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable finished;
  std::deque<std::shared_ptr<Task>> waiting;
  std::deque<std::shared_ptr<Task>> done;
  // Tasks that poll() is through with, for the thread to let go of.
  std::deque<std::shared_ptr<Task>> litter;
  std::shared_ptr<Task> running;
  int unfinished = 0;  // Waiting, running or done but not yet polled.
  bool stopping = false;
  bool ended = false;      // The thread has let go of everything and returns.
  bool abandoned = false;  // The worker ended before the thread did.
};

Worker::Worker() : state_(std::make_shared<State>()), thread_([state = state_] { work(state); }) {}

Worker::~Worker() {
  std::unique_lock lock(state_->mutex);
  state_->stopping = true;
  for (const auto& task : state_->waiting) task->cancelled = true;
  if (state_->running) state_->running->cancelled = true;
  state_->wake.notify_all();
  // A job that ignores its flag, or is caught in work that counts no steps, must not hold up the
  // end of the game.
  if (state_->finished.wait_for(lock, PATIENCE, [&] { return state_->ended; })) {
    lock.unlock();
    thread_.join();
    return;
  }
  state_->abandoned = true;
  ++abandonedThreads;
  lock.unlock();
  thread_.detach();
}

int Worker::abandoned() { return abandonedThreads; }

Worker::Ticket Worker::run(Job job) {
  auto task = std::make_shared<Task>();
  task->job = std::move(job);
  {
    const std::scoped_lock lock(state_->mutex);
    state_->waiting.push_back(task);
    ++state_->unfinished;
  }
  state_->wake.notify_one();
  // Letting go of the ticket marks the task cancelled. It owns nothing, but points at something,
  // so that a ticket held is true as its holders test it.
  static char held;
  const std::weak_ptr<Task> weak = task;
  return std::shared_ptr<void>(&held, [weak](void*) {
    if (const auto held = weak.lock()) held->cancelled = true;
  });
}

bool Worker::busy() const {
  const std::scoped_lock lock(state_->mutex);
  return state_->unfinished > 0;
}

bool Worker::ready() const {
  const std::scoped_lock lock(state_->mutex);
  return !state_->done.empty();
}

void Worker::poll() {
  std::deque<std::shared_ptr<Task>> done;
  {
    const std::scoped_lock lock(state_->mutex);
    done.swap(state_->done);
    state_->unfinished -= static_cast<int>(done.size());
  }
  if (done.empty()) return;
  for (const auto& task : done) {
    // A completion may drop another job's ticket, so each is asked just before it runs.
    if (!task->cancelled && task->completion) task->completion();
  }
  // What the completions hold, a page among them, is the worker's to take down.
  {
    const std::scoped_lock lock(state_->mutex);
    for (auto& task : done) state_->litter.push_back(std::move(task));
  }
  state_->wake.notify_one();
}

void Worker::settle(std::chrono::milliseconds patience) {
  std::unique_lock lock(state_->mutex);
  state_->finished.wait_for(
      lock, patience, [&] { return static_cast<int>(state_->done.size()) == state_->unfinished; });
}

void Worker::work(const std::shared_ptr<State>& state) {
  for (;;) {
    std::shared_ptr<Task> task;
    std::deque<std::shared_ptr<Task>> litter;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] {
        return state->stopping || !state->waiting.empty() || !state->litter.empty();
      });
      litter.swap(state->litter);
      if (state->stopping) {
        // What was left waiting or unpolled goes here too, and not on the game's thread.
        for (auto* tasks : {&state->waiting, &state->done}) {
          for (auto& left : *tasks) litter.push_back(std::move(left));
          tasks->clear();
        }
      } else if (!state->waiting.empty()) {
        task = std::move(state->waiting.front());
        state->waiting.pop_front();
        state->running = task;
      }
    }
    litter.clear();
    if (!task) {
      const std::scoped_lock lock(state->mutex);
      if (!state->stopping) continue;
      state->ended = true;
      if (state->abandoned) --abandonedThreads;
      state->finished.notify_all();
      return;
    }
    try {
      if (!task->cancelled) task->completion = task->job(task->cancelled);
    } catch (...) {
      // A job answers its own failures; one that escapes it is dropped, and the game goes on.
      task->completion = nullptr;
    }
    task->job = nullptr;  // What it held is let go of here, off the game's thread.
    {
      const std::scoped_lock lock(state->mutex);
      state->running.reset();
      if (state->stopping) {
        // Nobody polls any more.
        state->litter.push_back(std::move(task));
      } else {
        state->done.push_back(std::move(task));
      }
    }
    state->finished.notify_all();
  }
}

}  // namespace rt
