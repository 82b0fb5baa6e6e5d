#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/StageView.h"

namespace {

// Three see-through layers that each cover the stage, and thirty 160 px pictures above them.
class BusyScreen {
 public:
  explicit BusyScreen(const benchmark::State& state)
      : size_{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
        pixels_(static_cast<std::size_t>(size_.width) * size_.height) {
    for (const rt::Rgb color : {0x14122A, 0x3B3560, 0xA9762C}) {
      addPanel({0, 0, rt::Runtime::STAGE_WIDTH, rt::Runtime::STAGE_HEIGHT}, color);
    }
    for (int i = 0; i < 30; ++i) {
      pictures_.push_back(&addPanel({-80, -80, 160, 160}, 0xE6BD62));
      pictures_.back()->setPosition(home(i));
    }
    compose();
  }

  // Five pictures, spread over the screen, go round in circles by fractions of a pixel.
  void move() {
    angle_ += 0.1;
    for (int i = 0; i < 30; i += 6) {
      pictures_[i]->setPosition(home(i) + rt::Point{std::cos(angle_), std::sin(angle_)} * 40);
    }
  }

  void compose() {
    benchmark::DoNotOptimize(
        renderer.render(*stage_, {pixels_.data(), size_.width, size_.height, size_.width * 4},
                        rt::fitStage(*stage_, size_, rt::Margins::Shown)));
  }

  rt::Renderer renderer;

 private:
  static rt::Point home(int index) { return {100.0 + index % 5 * 110, 120.0 + index / 5 * 175}; }

  rt::Sprite& addPanel(const rt::Rect& area, rt::Rgb color) {
    rt::Sprite& panel = stage_->addChild(rt::make<rt::Sprite>());
    panel.graphics().beginFill(color, 0.7);
    panel.graphics().drawRoundRect(area, 24);
    panel.graphics().endFill();
    return panel;
  }

  rt::PixelSize size_;
  std::vector<rt::Argb> pixels_;
  rt::Ref<rt::Stage> stage_ =
      rt::make<rt::Stage>(rt::Runtime::STAGE_WIDTH, rt::Runtime::STAGE_HEIGHT);
  std::vector<rt::Sprite*> pictures_;
  double angle_ = 0;
};

void ComposeFiveMoving(benchmark::State& state) {
  BusyScreen screen(state);
  for (auto _ : state) {
    screen.move();
    screen.compose();
  }
}

// What a fade over the whole screen costs.
void ComposeEverything(benchmark::State& state) {
  BusyScreen screen(state);
  for (auto _ : state) {
    screen.move();
    screen.renderer.invalidate();
    screen.compose();
  }
}

void ComposeStill(benchmark::State& state) {
  BusyScreen screen(state);
  for (auto _ : state) screen.compose();
}

void onBothScreens(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({640, 1120})->Args({1170, 2532})->Unit(benchmark::kMillisecond);
}

BENCHMARK(ComposeFiveMoving)->Apply(onBothScreens);
BENCHMARK(ComposeEverything)->Apply(onBothScreens);
BENCHMARK(ComposeStill)->Apply(onBothScreens);

}  // namespace
