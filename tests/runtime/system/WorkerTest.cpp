#include "runtime/system/Worker.h"

#include <gmock/gmock.h>

#include <latch>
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
      if (number == 1) release.wait();
      threads.push_back(std::this_thread::get_id());
      return [&, number] { completed.push_back(number); };
    };
  };
  const auto first = worker.run(job(1));
  auto dropped = worker.run(job(2));
  const auto third = worker.run(job(3));

  // The first job holds the worker, and the game's thread goes on.
  worker.settle(std::chrono::milliseconds(20));
  worker.poll();
  EXPECT_TRUE(worker.busy());
  EXPECT_TRUE(completed.empty());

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
    rt::Worker::Ticket ticket;
    {
      rt::Worker worker;
      ticket = worker.run([&](const std::atomic<bool>& cancelled) -> rt::Worker::Completion {
        started.count_down();
        while (!cancelled) std::this_thread::yield();
        sawCancel = true;
        return [] { FAIL() << "a cancelled job never completes"; };
      });
      started.wait();
      if (dropTicket) ticket.reset();
    }
    EXPECT_TRUE(sawCancel) << "the worker waits for the job that runs";
  }
}

}  // namespace
