/*
 * Measures what drawing a busy screen costs, in two ways. Compose renders a stage into a pixel
 * buffer in memory, with nothing, five pictures or everything changed between frames. StillWindow
 * runs the same screen in a real window, with or without music, and reports processor time as a
 * share of one core.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "drive/GameWindow.h"
#include "runtime/core/Error.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Files.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Sound.h"
#include "runtime/system/StageView.h"
#include "runtime/system/Timer.h"
#include "runtime/system/WindowHost.h"

namespace {

// Three see-through layers that each cover the stage, and thirty 160 px pictures above them.
class BusyScreen : public rt::Sprite {
 public:
  BusyScreen() {
    for (const rt::Rgb color : {0x14122A, 0x3B3560, 0xA9762C}) {
      addPanel({0, 0, rt::Runtime::STAGE_WIDTH, rt::Runtime::STAGE_HEIGHT}, color);
    }
    for (int i = 0; i < 30; ++i) {
      // The area is centred on the panel's own origin, so its position is its middle.
      pictures_.push_back(&addPanel({-80, -80, 160, 160}, 0xE6BD62));
      pictures_.back()->setPosition(home(i));
    }
  }

  // Five pictures, spread over the screen, go round in circles by fractions of a pixel.
  void move() {
    angle_ += 0.1;
    // Steps of six pick 0, 6, 12, 18 and 24, one in each of the first five rows and each a column
    // further right.
    for (int i = 0; i < 30; i += 6) {
      pictures_[i]->setPosition(home(i) + rt::Point{std::cos(angle_), std::sin(angle_)} * 40);
    }
  }

 private:
  // Five to a row: index 7 is row 1, column 2, at (320, 295).
  static rt::Point home(int index) {
    const int row = index / 5;
    return {100.0 + index % 5 * 110, 120.0 + row * 175};
  }

  rt::Sprite& addPanel(const rt::Rect& area, rt::Rgb color) {
    rt::Sprite& panel = addChild(rt::make<rt::Sprite>());
    panel.graphics().beginFill(color, 0.7);
    panel.graphics().drawRoundRect(area, 24);
    panel.graphics().endFill();
    return panel;
  }

  // Points at children that the display list holds; the pointers last only while the panels stay
  // added.
  std::vector<rt::Sprite*> pictures_;
  double angle_ = 0;
};

enum class Change { Nothing, FivePictures, Everything };

void Compose(benchmark::State& state, Change change) {
  const rt::PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  std::vector<rt::Argb> pixels(static_cast<std::size_t>(size.width) * size.height);
  // The canvas borrows the vector's memory. Its last value is the length of a row in bytes, four
  // to a pixel.
  const rt::Canvas canvas{pixels.data(), size.width, size.height, size.width * 4};
  const auto stage = rt::make<rt::Stage>(rt::Runtime::STAGE_WIDTH, rt::Runtime::STAGE_HEIGHT);
  BusyScreen& screen = stage->addChild(rt::make<BusyScreen>());
  const rt::View view = rt::fitStage(*stage, size, rt::Margins::Shown);
  rt::Renderer renderer;
  // The first drawing happens here, outside the timed loop.
  renderer.render(*stage, canvas, view);

  for (auto _ : state) {
    if (change != Change::Nothing) screen.move();
    // Everything also moves the pictures, so it differs from FivePictures by this call alone.
    if (change == Change::Everything) renderer.invalidate();
    benchmark::DoNotOptimize(renderer.render(*stage, canvas, view));
  }
}

void onBothScreens(benchmark::internal::Benchmark* benchmark) {
  // The second size has about four times the pixels of the first.
  benchmark->Args({640, 1120})->Args({1170, 2532})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Compose, still, Change::Nothing)->Apply(onBothScreens);
BENCHMARK_CAPTURE(Compose, five_moving, Change::FivePictures)->Apply(onBothScreens);
BENCHMARK_CAPTURE(Compose, everything, Change::Everything)->Apply(onBothScreens);

enum class Music { Off, On };

// The share of one core that the whole process takes to keep a still screen up in a real window.
void StillWindow(benchmark::State& state, Music music) try {
  constexpr double WARM_UP_MS = 1000;
  constexpr double MEASURED_MS = 5000;
  for (auto _ : state) {
    // Declared before the host, so that the display is destroyed after the window that uses it.
    const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
    const rt::files::TemporaryDirectory storage;
    rt::WindowHost host({.title = "Still screen", .storageDirectory = storage.path()});
    if (music == Music::On && !host.mixer()) throw rt::Error("there is no audio device");
    rt::Runtime runtime(host, rt::Settings::shipped());
    runtime.start([] { return rt::make<BusyScreen>(); });
    const auto channel = music == Music::On ? rt::Sound("BGM_MAIN").play() : nullptr;

    // The callbacks hold this by reference, which is sound because run() returns before it goes
    // out of scope.
    std::clock_t start = 0;
    rt::callLater(WARM_UP_MS, [&] { start = std::clock(); });
    // Both delays count from now, so this fires at 6000 ms and the start-up is left out.
    rt::callLater(WARM_UP_MS + MEASURED_MS, [&] {
      // clock() adds up the processor time of all threads: 250 ms busy in 5000 ms is 5 percent,
      // and several busy threads could pass 100.
      const double busyMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
      state.counters["percent_of_core"] = 100 * busyMs / MEASURED_MS;
      runtime.exit();
    });
    host.run(runtime);
  }
} catch (const rt::Error& error) {
  state.SkipWithError(error.what());
}

// One pass already lasts six seconds and sets the counter itself.
BENCHMARK_CAPTURE(StillWindow, silent, Music::Off)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(StillWindow, with_music, Music::On)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
