/*
 * Times how long each theme's scenery takes to draw: once with the build inside the timed loop,
 * and then over successive frames after an untimed build and draw. Both benchmarks go through an
 * Easel, whose build must come before its first draw, as the scenery is null until then.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "drive/GameDriver.h"
#include "drive/GameScenery.h"
#include "drive/GameStages.h"
#include "game/Tables.h"
#include "runtime/render/Renderer.h"

namespace {

// A finished scenery, of the theme whose number is the benchmark's argument, and a canvas for it.
class Easel {
 public:
  explicit Easel(benchmark::State& state) : stand(game, tagOf(state)) {
    state.SetLabel(tagOf(state));
  }

  void build() { scenery = &stand.showState(Tables::ONE_THEME_MAX); }
  void draw() { renderer.render(*scenery, canvas, {.matrix = scenery->matrix()}); }
  void advance() { stand.advance(); }

 private:
  static constexpr int WIDTH = drive::SceneryStand::FRAME.width;
  static constexpr int HEIGHT = drive::SceneryStand::FRAME.height;

  static const std::string& tagOf(const benchmark::State& state) {
    // Stage numbers count from 1 and the list from 0: a first stage of 11 is read at index 10.
    return drive::shippedStages()[Tables::firstStageNoOf(state.range(0)) - 1].themeTag;
  }

  // Declared before the stand, which is constructed from it.
  drive::GameDriver game;
  drive::SceneryStand stand;
  THEME_BASE* scenery = nullptr;
  std::vector<rt::Argb> pixels = std::vector<rt::Argb>(WIDTH * HEIGHT);
  // Points into the vector above, which must therefore come first and keep its size.
  rt::Canvas canvas{pixels.data(), WIDTH, HEIGHT, WIDTH * 4};
  rt::Renderer renderer;
};

// Reading the art, building the clips and drawing them with nothing cached.
void SceneryFirstFrame(benchmark::State& state) try {
  Easel easel(state);
  for (auto _ : state) {
    easel.build();
    easel.draw();
  }
} catch (const drive::Failure& failure) {
  // Failures of the Easel's constructor land here too, as the try spans the whole function.
  state.SkipWithError(failure.what());
}

void SceneryLaterFrame(benchmark::State& state) try {
  Easel easel(state);
  easel.build();
  easel.draw();
  for (auto _ : state) {
    easel.advance();
    easel.draw();
  }
} catch (const drive::Failure& failure) {
  state.SkipWithError(failure.what());
}

void ofEveryTheme(benchmark::internal::Benchmark* benchmark) {
  benchmark->DenseRange(1, Tables::THEME_MAX)->Unit(benchmark::kMillisecond);
}

// A second pass would reuse the same Easel and its renderer, no longer a first frame.
BENCHMARK(SceneryFirstFrame)->Apply(ofEveryTheme)->Iterations(1);
BENCHMARK(SceneryLaterFrame)->Apply(ofEveryTheme)->Iterations(240);

}  // namespace
