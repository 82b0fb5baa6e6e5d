/*
 * Runs the game from script lines and renders its stage into memory for benchmarks whose two
 * arguments are the screen's width and height. play() brings the game to a state, and draw()
 * paints that state into a buffer kept as long as the object.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <string_view>
#include <vector>

#include "drive/GameDriver.h"
#include "drive/Script.h"
#include "runtime/display/Stage.h"
#include "runtime/system/StageView.h"

// The real game on a screen of the benchmark's size, drawn as the window draws it.
class DrawnGame : public drive::GameDriver {
 public:
  // A width of 640 means the desktop; other widths run as iOS.
  explicit DrawnGame(const benchmark::State& state)
      : GameDriver({.platform = state.range(0) == 640 ? rt::Platform::Desktop : rt::Platform::Ios,
                    .screen = rt::PixelSize{static_cast<int>(state.range(0)),
                                            static_cast<int>(state.range(1))},
                    .keepLog = false}) {}

  void play(std::string_view lines) {
    drive::Script script(*this, std::cout);
    defineCommands(script);
    script.execute(lines);
  }

  void draw() {
    benchmark::DoNotOptimize(
        renderer_.render(stage(), {pixels_.data(), size_.width, size_.height, size_.width * 4},
                         rt::fitStage(stage(), size_, rt::Margins::Shown)));
  }

 private:
  // Must stay declared before pixels_, whose initializer reads it.
  const rt::PixelSize size_ = host().windowSize();
  std::vector<rt::Argb> pixels_ = std::vector<rt::Argb>(1UL * size_.width * size_.height);
  rt::Renderer renderer_;
};

template <class Work>
double secondsOf(Work work) {
  // Wall time from a clock that never goes back, so waiting counts too.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void onBothScreens(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({640, 1120})->Args({1170, 2532})->Unit(benchmark::kMillisecond);
}
