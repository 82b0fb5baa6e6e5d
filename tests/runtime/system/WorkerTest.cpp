/*
 * Runs jobs on a Worker's own thread and checks where and when each part happens. run() queues a
 * job and returns a ticket; the job returns a completion, which waits until the test's thread
 * calls poll(). Dropping the ticket or ending the worker cancels the job. Latches hold jobs at
 * known points, so the tests do not depend on how fast the threads are.
 */
#include "runtime/system/Worker.h"

#include <gmock/gmock.h>

#include <latch>
#include <mutex>
#include <thread>

namespace {

using testing::ElementsAre;

TEST(Worker, CompletesInOrderOnlyWhenPolledAndNeverOnceTheTicketIsDropped) {
  rt::Worker worker;
  std::vector<int> completed;
  std::vector<std::thread::id> threads;
  std::latch release(1);
  const auto job = [&](int number) {
    return [&, number](const std::atomic<bool>&) -> rt::Worker::Completion {
      // Jobs run one after another, so while the first waits here the other two stay queued.
      if (number == 1) release.wait();
      threads.push_back(std::this_thread::get_id());
      return [&, number] { completed.push_back(number); };
    };
  };
  const auto first = worker.run(job(1));
  auto dropped = worker.run(job(2));
  const auto third = worker.run(job(3));
  EXPECT_TRUE(first && dropped && third) << "a ticket that is held tests true";

  // The first job holds the worker, and the game's thread goes on.
  worker.settle(std::chrono::milliseconds(20));
  worker.poll();
  EXPECT_TRUE(worker.busy());
  EXPECT_TRUE(completed.empty());

  // Job 2 has not begun, as job 1 still holds the thread.
  dropped.reset();
  release.count_down();
  worker.settle(std::chrono::seconds(10));
  EXPECT_TRUE(worker.ready());
  EXPECT_TRUE(completed.empty()) << "settling waits, and only polling completes";
  worker.poll();
  EXPECT_THAT(completed, ElementsAre(1, 3));
  EXPECT_FALSE(worker.busy() || worker.ready());
  ASSERT_FALSE(threads.empty());
  EXPECT_NE(threads.front(), std::this_thread::get_id());
}

TEST(Worker, AJobThatThrowsHasNoCompletionAndTheWorkerGoesOn) {
  rt::Worker worker;
  int completed = 0;
  // The exception must stay on the worker's thread and cost only this job its completion.
  const auto throwing = worker.run(
      [](const std::atomic<bool>&) -> rt::Worker::Completion { throw std::bad_alloc(); });
  const auto next = worker.run(
      [&](const std::atomic<bool>&) -> rt::Worker::Completion { return [&] { ++completed; }; });
  worker.settle(std::chrono::seconds(10));
  worker.poll();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(worker.busy());
}

TEST(Worker, ARunningJobSeesItIsCancelledWhenItsTicketOrTheWorkerGoes) {
  for (const bool dropTicket : {true, false}) {
    std::atomic<bool> sawCancel = false;
    std::latch started(1);
    // Declared outside the block so that it can outlive the worker. In the second round it is
    // still held when the worker ends, so the cancelling can only come from the worker.
    rt::Worker::Ticket ticket;
    {
      rt::Worker worker;
      ticket = worker.run([&](const std::atomic<bool>& cancelled) -> rt::Worker::Completion {
        started.count_down();
        while (!cancelled) std::this_thread::yield();
        sawCancel = true;
        return [] { FAIL() << "a cancelled job never completes"; };
      });
      // Makes sure that the job is running and not merely queued when it is cancelled.
      started.wait();
      if (dropTicket) ticket.reset();
    }
    EXPECT_TRUE(sawCancel) << "the worker waits for the job that runs";
  }
}

// However long a job runs on, once asked to stop, the game's end waits for it only a moment.
TEST(Worker, AJobThatWillNotStopHoldsUpTheWorkersEndNoLongerThanItsPatience) {
  // The job goes on using these after the worker has gone, so they stand outside its block, and
  // the test must not return before the job has ended.
  std::latch started(1);
  std::latch release(1);
  std::atomic<bool> ended = false;
  {
    rt::Worker worker;
    const auto ticket = worker.run([&](const std::atomic<bool>&) -> rt::Worker::Completion {
      started.count_down();
      release.wait();
      ended = true;
      return [] { FAIL() << "nobody polls a worker that has gone"; };
    });
    started.wait();
  }
  // The worker's destructor has returned although the job is still waiting for release.
  EXPECT_FALSE(ended);
  EXPECT_EQ(rt::Worker::abandoned(), 1);
  release.count_down();
  // Gives the abandoned thread at least ten seconds to finish before the checks.
  for (int tries = 0; rt::Worker::abandoned() > 0 && tries < 10'000; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(rt::Worker::abandoned(), 0) << "the thread ends once its job does";
}

// What a job holds and hands back to the game's thread is let go of on the worker, however its
// completion ends.
TEST(Worker, WhatAJobAndItsCompletionHoldIsLetGoOfOnTheWorker) {
  enum class End { Completed, Cancelled, LeftUnpolled, LeftWaiting };
  for (const End end : {End::Completed, End::Cancelled, End::LeftUnpolled, End::LeftWaiting}) {
    SCOPED_TRACE(static_cast<int>(end));
    std::mutex mutex;
    std::vector<std::thread::id> freedOn;
    // Notes the thread that lets go of its last copy.
    const auto held = [&] {
      return std::shared_ptr<int>(new int(0), [&](const int* value) {
        const std::scoped_lock lock(mutex);
        freedOn.push_back(std::this_thread::get_id());
        delete value;
      });
    };
    int completed = 0;
    {
      rt::Worker worker;
      // Until the worker ends, when it is left waiting.
      const auto before = worker.run([&](const std::atomic<bool>& cancelled) {
        while (end == End::LeftWaiting && !cancelled) std::this_thread::yield();
        return rt::Worker::Completion{};
      });
      auto ticket =
          worker.run([&, given = held()](const std::atomic<bool>&) -> rt::Worker::Completion {
            return [&, made = held()] { ++completed; };
          });
      if (end != End::LeftWaiting) {
        worker.settle(std::chrono::seconds(10));
        if (end == End::Cancelled) ticket.reset();
        // LeftUnpolled leaves a finished completion behind for the worker's end to dispose of.
        if (end != End::LeftUnpolled) worker.poll();
      }
    }
    EXPECT_EQ(completed, end == End::Completed ? 1 : 0);
    const std::scoped_lock lock(mutex);
    // In LeftWaiting the job before it blocks the thread until the worker ends, so this one never
    // runs and only given is freed. Otherwise both are.
    EXPECT_EQ(freedOn.size(), end == End::LeftWaiting ? 1U : 2U);
    EXPECT_THAT(freedOn, testing::Each(testing::Ne(std::this_thread::get_id())));
  }
}

}  // namespace
