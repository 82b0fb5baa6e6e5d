/*
 * Times single frames of the loading curtain on a headless runtime, rendered into memory at two
 * screen sizes. One lambda steps and draws a frame; it serves both the untimed opening frames and
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/Loading.h"
#include "runtime/display/Stage.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/StageView.h"

namespace {

enum class Doors { Sliding, Held };

// One frame of the curtain over an empty stage, once its shapes have been drawn.
void Curtain(benchmark::State& state, Doors doors) {
  const rt::PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  std::vector<rt::Argb> pixels(static_cast<std::size_t>(size.width) * size.height);
  const rt::Canvas canvas{pixels.data(), size.width, size.height, size.width * 4};
  rt::HeadlessHost host;
  rt::Runtime runtime(host, rt::Settings::shipped());
  const auto curtain = rt::make<Loading>();
  const rt::View view = rt::fitStage(runtime.stage(), size, rt::Margins::Shown);
  rt::Renderer renderer;

  const auto drawNextFrame = [&] {
    // Once the curtain is no longer shown it is added and started again, so the loop can run for
    // any number of iterations.
    if (!curtain->isShown()) runtime.stage().addChild(curtain).startFadeOut();
    // Asked anew before each step, not just once.
    if (doors == Doors::Held) curtain->keepFadeOut();
    host.stepFrames();
    benchmark::DoNotOptimize(renderer.render(runtime.stage(), canvas, view));
  };
  // These untimed frames let the shapes be drawn before measuring begins.
  for (int frame = 0; frame < Loading::OPEN_FRAME; ++frame) drawNextFrame();
  for (auto _ : state) drawNextFrame();
}

void onBothScreens(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({640, 1120})->Args({1170, 2532})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Curtain, sliding, Doors::Sliding)->Apply(onBothScreens);
BENCHMARK_CAPTURE(Curtain, held, Doors::Held)->Apply(onBothScreens);

}  // namespace
