#include "runtime/system/Worker.h"

#include <utility>

namespace rt {

struct Worker::Task {
  Job job;
  Completion completion;
  std::atomic<bool> cancelled = false;
};

Worker::Worker() : thread_([this] { work(); }) {}

Worker::~Worker() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    for (const auto& task : waiting_) task->cancelled = true;
    if (running_) running_->cancelled = true;
  }
  wake_.notify_all();
  thread_.join();
}

Worker::Ticket Worker::run(Job job) {
  auto task = std::make_shared<Task>();
  task->job = std::move(job);
  {
    const std::scoped_lock lock(mutex_);
    waiting_.push_back(task);
    ++unfinished_;
  }
  wake_.notify_one();
  // The ticket owns nothing; letting go of it marks the task cancelled.
  const std::weak_ptr<Task> weak = task;
  return std::shared_ptr<void>(nullptr, [weak](void*) {
    if (const auto held = weak.lock()) held->cancelled = true;
  });
}

bool Worker::busy() const {
  const std::scoped_lock lock(mutex_);
  return unfinished_ > 0;
}

bool Worker::ready() const {
  const std::scoped_lock lock(mutex_);
  return !done_.empty();
}

void Worker::poll() {
  std::deque<std::shared_ptr<Task>> done;
  {
    const std::scoped_lock lock(mutex_);
    done.swap(done_);
    unfinished_ -= static_cast<int>(done.size());
  }
  for (const auto& task : done) {
    // A completion may drop another job's ticket, so each is asked just before it runs.
    if (!task->cancelled && task->completion) task->completion();
  }
}

void Worker::settle(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  finished_.wait_for(lock, patience, [&] { return static_cast<int>(done_.size()) == unfinished_; });
}

void Worker::work() {
  for (;;) {
    std::shared_ptr<Task> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      task = std::move(waiting_.front());
      waiting_.pop_front();
      running_ = task;
    }
    try {
      if (!task->cancelled) task->completion = task->job(task->cancelled);
    } catch (...) {
      // A job answers its own failures; one that escapes it is dropped, and the game goes on.
      task->completion = nullptr;
    }
    task->job = nullptr;  // What it held is let go of here, off the game's thread.
    {
      const std::scoped_lock lock(mutex_);
      running_.reset();
      done_.push_back(std::move(task));
    }
    finished_.notify_all();
  }
}

}  // namespace rt
