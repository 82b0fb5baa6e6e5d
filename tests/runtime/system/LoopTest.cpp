/*
 * Drives a Runtime through a HeadlessHost, whose clock the tests move with stepFrames() and
 * advance(), so that order and time can be checked exactly. Callbacks made by note() add a word to
 * events, and taken() hands the words over and empties the list, so each check sees only what came
 * since the one before. At 24 frames a second a frame lasts about 41.67 ms, and many of the
 * numbers below lie just before or after that.
 */
#include <gmock/gmock.h>

#include "runtime/display/MovieClip.h"
#include "runtime/system/FrameListener.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/NativeExtension.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Timer.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Loop : public testing::Test {
 protected:
  auto note(std::string event) {
    return [this, event] { events.push_back(event); };
  }
  std::vector<std::string> taken() { return std::exchange(events, {}); }

  std::vector<std::string> events;
  rt::HeadlessHost host;
  rt::Runtime runtime{host, rt::Settings{}};
};

TEST_F(Loop, StepsRunInTheOrderOfTheirFirstStart) {
  rt::FrameListener a(note("a")), b(note("b"));
  b.start();
  a.start();
  // Starting a listener that already runs keeps its place; only a stop in between, as below, sends
  // it to the back.
  b.start();
  host.stepFrames();
  EXPECT_THAT(taken(), ElementsAre("b", "a"));

  b.stop();
  b.start();
  host.stepFrames();
  EXPECT_THAT(taken(), ElementsAre("a", "b"));
}

TEST_F(Loop, AFrameSkipsStepsThatItStopsOrStartsAndSurvivesTheirDestruction) {
  rt::FrameListener stopped(note("stopped")), started(note("started"));
  std::unique_ptr<rt::FrameListener> first;
  first = std::make_unique<rt::FrameListener>([&] {
    // The callback destroys its own listener and still uses its captures, so the loop must keep
    // the function alive until it returns.
    first.reset();
    stopped.stop();
    started.start();
    events.push_back("first");
  });
  first->start();
  stopped.start();
  host.stepFrames();
  EXPECT_THAT(taken(), ElementsAre("first"));
  host.stepFrames();
  EXPECT_THAT(taken(), ElementsAre("started"));
}

TEST_F(Loop, TimersFireByDueTimeAndThenByOrderOfStarting) {
  rt::Timer late, replaced, stopped;
  late.start(20, note("late"));
  rt::callLater(1, note("first"));
  replaced.start(5, note("never"));
  replaced.start(1, note("second"));
  // A delay of 0 counts as 1: otherwise this would come before the two that were started earlier
  // and are due at 1.
  rt::callLater(0, note("third"));
  stopped.start(1, note("never"));
  stopped.stop();
  // The temporary timer is destroyed at the end of this statement, which cancels it.
  rt::Timer().start(1, note("never"));

  host.advance(19);
  EXPECT_THAT(taken(), ElementsAre("first", "second", "third"));
  host.advance(1);
  EXPECT_THAT(taken(), ElementsAre("late"));
}

TEST_F(Loop, ATimerMayBeRestartedOrDestroyedByItsOwnCallback) {
  auto timer = std::make_unique<rt::Timer>();
  timer->start(10, [&] {
    EXPECT_FALSE(timer->running());
    // This replaces the function that is running. The new delay counts from the time the timer was
    // due, 10, and not from the end of the frame, so it fires at 20 within the same step.
    timer->start(10, [&] {
      timer.reset();
      events.push_back("at " + std::to_string(rt::milliseconds()));
    });
  });
  host.stepFrames();
  EXPECT_THAT(taken(), ElementsAre("at 20"));
}

TEST_F(Loop, ADeferredCallMadeAMomentBeforeAFrameStillPrecedesIt) {
  rt::FrameListener step(note("step"));
  step.start();
  host.advance(41.5);
  // The frame is due at 41.67 and this call, by plain addition, at 42.5, yet it runs first. The
  // call with 2 ms comes after the frame.
  rt::callLater(1, note("deferred"));
  rt::callLater(2, note("timer"));
  host.advance(5);
  EXPECT_THAT(taken(), ElementsAre("deferred", "step", "timer"));
}

TEST_F(Loop, ASecondIsTwentyFourFramesAndTimersGoOnAtRateZero) {
  long firedAfter = 0;
  rt::callLater(1000, [&] { firedAfter = runtime.frameCount(); });
  host.stepFrames(24);
  // The timer and the 24th frame are both due at 1000 ms, and the timer goes first, when 23 frames
  // have been counted.
  EXPECT_EQ(firedAfter, 23);
  EXPECT_EQ(rt::milliseconds(), 1000);

  runtime.setFrameRate(0);
  rt::callLater(500, note("timer"));
  // At rate 0 this still moves the clock on by a second, but counts no frames, as the last check
  // of this test shows.
  host.stepFrames(24);
  EXPECT_THAT(taken(), ElementsAre("timer"));
  EXPECT_EQ(rt::milliseconds(), 2000);

  runtime.setFrameRate(10);
  host.advance(1000);
  EXPECT_EQ(runtime.frameCount(), 24 + 10);
}

// A suspended window redraws only after an update that may have changed something; the window
// tests show that a timer's change is drawn.
TEST_F(Loop, AnUpdateWithNothingDueSaysSo) {
  runtime.setFrameRate(0);
  EXPECT_FALSE(runtime.update());
  rt::callLater(500, note("timer"));
  rt::Timer stopped;
  stopped.start(200, note("stopped"));
  stopped.stop();
  host.advance(499);
  EXPECT_FALSE(runtime.update());
  host.advance(1);
  EXPECT_THAT(taken(), ElementsAre("timer"));
  EXPECT_FALSE(runtime.update());
}

TEST_F(Loop, ObjectsOutliveTheCallbackThatDropsThem) {
  auto sprite = rt::make<rt::Sprite>();
  const rt::WeakRef<rt::Sprite> watched(*sprite);
  rt::callLater(1, [&] {
    rt::Sprite& dropped = *sprite;
    sprite.reset();
    // The last reference has gone, but the object must stay usable until the callback returns. The
    // long name makes it allocate, so that use of a freed object is likelier to show.
    dropped.setName("a name long enough to need the heap");
  });
  host.stepFrames();
  EXPECT_FALSE(watched);
}

TEST_F(Loop, ClosingDeactivatesOnceThenExitsAndDeliversNothingMore) {
  const rt::Connection connections[] = {runtime.activated.connect(note("activate")),
                                        runtime.deactivated.connect(note("deactivate")),
                                        runtime.exiting.connect(note("exiting"))};
  runtime.setActive(true);
  EXPECT_THAT(taken(), IsEmpty());

  rt::callLater(1, [&] { runtime.close(); });
  // Due in the same millisecond as the close, but after it, so it is not delivered.
  rt::callLater(1, note("too late"));
  host.stepFrames(2);
  runtime.close();
  EXPECT_THAT(taken(), ElementsAre("deactivate", "exiting"));
  EXPECT_EQ(runtime.exitCode(), 0);
}

TEST_F(Loop, NativeStatusEventsComeLaterAndOnlyToLivingContexts) {
  struct Echo : rt::NativeLibrary {
    rt::NativeValue call(std::string_view function, const rt::NativeArguments&) override {
      sendStatus(std::string(function), "");
      return true;
    }
  };
  EXPECT_EQ(rt::NativeExtension::create("echo"), nullptr);
  host.installNativeLibrary("echo", std::make_shared<Echo>());
  auto context = rt::NativeExtension::create("echo");
  const auto connection = context->status.connect([&](const rt::NativeStatus& status) {
    events.push_back(status.code);
    // Dropping the context inside its own status callback also discards the status still queued
    // behind this one, "unheard".
    if (status.code == "last") context.reset();
  });

  for (const char* function : {"first", "last", "unheard"}) context->call(function);
  EXPECT_THAT(taken(), IsEmpty());
  host.stepFrames();
  EXPECT_THAT(taken(), ElementsAre("first", "last"));
}

}  // namespace
