#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <deque>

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

// An X server of the test's own, whose screen is a file.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    const std::string descriptor = std::to_string(ready[1]);
    server_ = fork();
    if (server_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1400x800x24",
             "-fbdir", folder_.path().c_str(), "-nolisten", "tcp", "-noreset", nullptr);
      _exit(1);
    }
    close(ready[1]);
    std::string name = ":";
    for (char digit = 0; read(ready[0], &digit, 1) == 1 && digit != '\n';) name += digit;
    close(ready[0]);
    if (name == ":") throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~VirtualDisplay() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }

  // The share of the area's pixels that have that colour.
  double share(const rt::Rect& area, rt::Rgb color) const {
    const std::string dump = rt::files::read(folder_.path() / "Xvfb_screen0");
    const auto word = [&](std::size_t offset) {
      std::uint32_t value = 0;
      std::memcpy(&value, &dump.at(offset), sizeof value);
      return value;
    };
    // An X window dump: the header, the colour table and then the rows.
    const std::size_t rows = ntohl(word(0)) + 12 * ntohl(word(76));
    const std::size_t stride = ntohl(word(48));
    int matching = 0;
    for (int y = static_cast<int>(area.y); y < area.bottom(); ++y) {
      for (int x = static_cast<int>(area.x); x < area.right(); ++x) {
        matching += (word(rows + y * stride + 4 * x) & 0xFFFFFF) == color;
      }
    }
    return matching / (area.width * area.height);
  }

 private:
  rt::files::TemporaryDirectory folder_;
  pid_t server_;
};

// The window's loop does not return, so a test is a list of steps that a timer works through.
class RealWindow : public testing::Test {
 protected:
  void await(std::string what, std::function<bool()> condition) {
    steps_.emplace_back(std::move(what), std::move(condition));
  }
  void then(std::function<void()> action) {
    await("", [action] { return action(), true; });
  }
  void xdotool(const std::string& commands) {
    then([commands] {
      EXPECT_EQ(std::system(("xdotool search --name Probe " + commands).c_str()), 0) << commands;
    });
  }
  void awaitEvents(std::vector<std::string> expected) {
    await(fmt::format("{}", fmt::join(expected, " ")), [=, this] { return events == expected; });
    then([this] { events.clear(); });
  }
  void run() {
    poll(1500);
    EXPECT_EQ(host.run(runtime), 0);
  }

  VirtualDisplay display;
  rt::files::TemporaryDirectory storage;
  rt::WindowHost host{
      {.title = "Probe", .iconBitmap = "AppIcon", .storageDirectory = storage.path()}};
  rt::Runtime runtime{host, rt::Settings{}};
  rt::Library library{{rt::files::executableDirectory() / "tests/runtime/system",
                       rt::files::shippedAssets() / "art"}};
  std::vector<std::string> events;

 private:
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
  for (const Layout& layout : {Layout{1000, 560, {.5, 0, 0, .5, 340, 0}, {0, 0, 340, 560}},
                               Layout{400, 800, {.625, 0, 0, .625, 0, 50}, {0, 750, 400, 50}}}) {
    const auto share = [=, this](const rt::Rect& area, rt::Rgb color) {
      return display.share(layout.toScreen.map(area).roundedOut(), color);
    };
    xdotool(fmt::format("windowmove 0 0 windowsize {} {}", layout.width, layout.height));
    await("the stripe", [=] { return share({8, 408, 624, 80}, 0xFF0000) == 1; });
    await("the stripe go", [=] { return share({8, 408, 624, 80}, 0x000080) == 1; });
    await("a black bar", [=, this] { return display.share(layout.bar, 0x000000) == 1; });
    // A missing glyph is drawn as a hairline box, with far less ink than 箱 has.
    await("the last letter", [=] { return share({400, 100, 120, 120}, 0xFFFFFF) > 0.2; });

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
  runtime.setFrameRate(0);
  const rt::Sound sound("SE_HIT");
  const auto channel = sound.play();
  channel->onEnd(note("sound"));
  awaitEvents({"sound"});

  xdotool("windowmove 0 0 windowsize 320 560 windowfocus --sync");
  await("the stripe", [&] { return display.share({0, 210, 320, 30}, 0xFF0000) == 1; });
  then([&] { runtime.root()->setY(200); });
  await("the stripe move", [&] { return display.share({0, 310, 320, 30}, 0xFF0000) == 1; });
  xdotool("key --window 0 Escape");
  awaitEvents({"back"});

  then([] { raise(SIGTERM); });
  await("the loop end", [] { return false; });
  run();
  EXPECT_THAT(events, testing::ElementsAre("deactivate", "exiting"));
  EXPECT_EQ(runtime.frameCount(), 0);
}

}  // namespace
