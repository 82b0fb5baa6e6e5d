/*
 * Opens a real window on a virtual display and checks what it draws, plays and hears, with xdotool
 * as the user. A test body mostly queues steps with await(), then() and their helpers; nothing of
 * that happens until run() starts the loop, and poll() then takes the steps one at a time from a
 * timer. Steps therefore run long after the lines that queued them, though still within the test
 * body.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <deque>

#include "drive/VirtualDisplay.h"
#include "runtime/art/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Files.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Sound.h"
#include "runtime/system/Timer.h"
#include "runtime/system/WindowHost.h"

namespace {

// The window's loop does not return, so a test is a list of steps that a timer works through.
class RealWindow : public testing::Test {
 protected:
  void await(std::string what, std::function<bool()> condition) {
    steps_.emplace_back(std::move(what), std::move(condition));
  }
  // A step whose condition holds as soon as it is asked, so the action runs just once.
  void then(std::function<void()> action) {
    await("", [action] { return action(), true; });
  }
  void xdotool(const std::string& commands) {
    then([commands] {
      EXPECT_EQ(std::system(("xdotool search --name Probe " + commands).c_str()), 0) << commands;
    });
  }
  // The events must match exactly, so an extra one makes the step time out. They are cleared only
  // in a step of their own, once they have matched.
  void awaitEvents(std::vector<std::string> expected) {
    await(fmt::format("{}", fmt::join(expected, " ")), [=, this] { return events == expected; });
    then([this] { events.clear(); });
  }
  void run() {
    poll(1500);
    EXPECT_EQ(host.run(runtime), 0);
  }

  // The display comes first because the window opens on it, and so it is also the last to be
  // destroyed.
  drive::VirtualDisplay display{{1400, 800}};
  rt::files::TemporaryDirectory storage;
  rt::WindowHost host{
      {.title = "Probe", .iconBitmap = "AppIcon", .storageDirectory = storage.path()}};
  rt::Runtime runtime{host, rt::Settings{}};
  rt::Library library{{rt::files::executableDirectory() / "tests/runtime/system",
                       rt::files::shippedAssets() / "art"}};
  std::vector<std::string> events;

 private:
  // Asks the front step every 20 ms, up to about 1500 times, which gives each step some 30
  // seconds. The count starts afresh with the next step.
  void poll(int triesLeft) {
    rt::callLater(20, [=, this] {
      if (steps_.empty()) return runtime.exit();
      if (steps_.front().second()) {
        steps_.pop_front();
        return poll(1500);
      }
      if (triesLeft > 0) return poll(triesLeft - 1);
      ADD_FAILURE() << "never saw " << steps_.front().first
                    << "; events: " << testing::PrintToString(events);
      // The exit code 1 makes the check in run() fail as well.
      runtime.exit(1);
    });
  }

  std::deque<std::pair<std::string, std::function<bool()>>> steps_;
};

TEST_F(RealWindow, ShowsAnAnimatedClipAndTakesClicksAtTwoSizes) {
  runtime.start([] { return rt::makeClip("WindowProbe"); });
  const auto clicks = runtime.stage().onPointer(
      rt::PointerEvent::Type::Click,
      [&](const rt::PointerEvent& event) { events.push_back(event.target->name()); });
  EXPECT_LE(host.windowSize().height, 800);

  struct Layout {
    int width, height;
    rt::Matrix toScreen;
    rt::Rect bar;
  };
  // The stage measures 640 by 1120. In 1000 by 560 it is halved to 320 by 560, with bars of 340
  // left and right; in 400 by 800 it is scaled by 0.625 to 400 by 700, with bars of 50 above and
  // below.
  for (const Layout& layout : {Layout{1000, 560, {.5, 0, 0, .5, 340, 0}, {0, 0, 340, 560}},
                               Layout{400, 800, {.625, 0, 0, .625, 0, 50}, {0, 750, 400, 50}}}) {
    // The steps run when this loop is over, so they hold copies of layout and share and not
    // references.
    const auto share = [=, this](const rt::Rect& area, rt::Rgb color) {
      return display.share(layout.toScreen.map(area).roundedOut(), color);
    };
    xdotool(fmt::format("windowmove 0 0 windowsize {} {}", layout.width, layout.height));
    await("the stripe", [=] { return share({8, 408, 624, 80}, 0xFF0000) == 1; });
    await("the stripe go", [=] { return share({8, 408, 624, 80}, 0x000080) == 1; });
    await("a black bar", [=, this] { return display.share(layout.bar, 0x000000) == 1; });
    // A missing glyph is drawn as a hairline box, with far less ink than 箱 has.
    await("the last letter", [=] { return share({400, 100, 120, 120}, 0xFFFFFF) > 0.2; });

    // The first click lands in the black bar and must cause no event. The other two fall just
    // either side of the middle of a stage area, at x 598 and 602 in the first layout.
    for (const rt::Point at : {layout.bar.centre(), layout.toScreen.map(rt::Point{516, 1010}),
                               layout.toScreen.map(rt::Point{524, 1010})}) {
      xdotool(fmt::format("mousemove {:.0f} {:.0f} click 1", at.x, at.y));
    }
    awaitEvents({"left", "right"});
  }
  run();
}

TEST_F(RealWindow, DrawsAndListensWhileSuspendedAndClosesOnASignal) {
  runtime.start([] { return rt::makeClip("WindowProbe"); });
  const auto note = [this](const char* event) { return [=, this] { events.push_back(event); }; };
  const rt::Connection connections[] = {
      runtime.deactivated.connect(note("deactivate")), runtime.exiting.connect(note("exiting")),
      runtime.stage().keyPressed.connect([&](rt::KeyEvent& event) {
        if (event.key == rt::Key::Back) events.push_back("back");
      })};
  // With no frames from here on, everything the window shows must come from redraws outside the
  // frame loop.
  runtime.setFrameRate(0);
  const rt::Sound sound("SE_HIT");
  const auto channel = sound.play();
  channel->onEnd(note("sound"));
  awaitEvents({"sound"});

  xdotool("windowmove 0 0 windowsize 320 560 windowfocus --sync");
  await("the stripe", [&] { return display.share({0, 210, 320, 30}, 0xFF0000) == 1; });
  // The window shows the stage at half size, so 200 units move the stripe by 100 pixels, from 210
  // to 310.
  then([&] { runtime.root()->setY(200); });
  await("the stripe move", [&] { return display.share({0, 310, 320, 30}, 0xFF0000) == 1; });
  xdotool("key --window 0 Escape");
  awaitEvents({"back"});

  then([] { raise(SIGTERM); });
  // This never holds. It keeps the list of steps from running out, which would end the loop
  // through exit() and hide whether the signal did.
  await("the loop end", [] { return false; });
  run();
  EXPECT_THAT(events, testing::ElementsAre("deactivate", "exiting"));
  EXPECT_EQ(runtime.frameCount(), 0);
}

}  // namespace
