#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "drive/GameDriver.h"
#include "drive/GameStages.h"
#include "drive/Script.h"
#include "runtime/display/Stage.h"
#include "runtime/system/StageView.h"
#include "stages/BOX_BASE.h"

namespace {

// The real game on a screen of the benchmark's size, drawn as the window draws it.
class Screen {
 public:
  explicit Screen(const benchmark::State& state)
      : game({.platform = state.range(0) == 640 ? rt::Platform::Desktop : rt::Platform::Ios,
              .screen = rt::PixelSize{static_cast<int>(state.range(0)),
                                      static_cast<int>(state.range(1))}}) {}

  void play(std::string_view lines) {
    drive::Script script(game, std::cout);
    game.defineCommands(script);
    script.execute(lines);
  }

  void draw() {
    benchmark::DoNotOptimize(
        renderer_.render(game.stage(), {pixels_.data(), size_.width, size_.height, size_.width * 4},
                         rt::fitStage(game.stage(), size_, rt::Margins::Shown)));
  }

  drive::GameDriver game;

 private:
  const rt::PixelSize size_ = game.host().windowSize();
  std::vector<rt::Argb> pixels_ = std::vector<rt::Argb>(1UL * size_.width * size_.height);
  rt::Renderer renderer_;
};

template <class Work>
double secondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reading the art, building the box, its first step and its first frame, in a game that has shown
// nothing but the title.
void BoxFirstFrame(benchmark::State& state, const std::string& className) {
  if (!rt::ClipClassRegistry::has(className)) return state.SkipWithError("no such box class");
  for (auto _ : state) {
    Screen screen(state);
    screen.game.launch();
    screen.game.runtime().root()->hide();
    screen.draw();
    rt::Ref<BOX_BASE> box;
    state.SetIterationTime(secondsOf([&] {
      box = dynamic_cast<BOX_BASE*>(rt::makeClip(className).get());
      box->setPosition({320, 560});
      screen.game.stage().addChild(box);
      box->boxResetOrder();
      box->play_loop();
      screen.draw();
    }));
    box->_remove();
  }
}

// The mean and the longest of the frames that follow a script, each stepped and drawn.
void ScreenFrame(benchmark::State& state, const std::string& script) {
  Screen screen(state);
  screen.play(script);
  screen.draw();
  double longest = 0;
  for (auto _ : state) {
    longest = std::max(longest, secondsOf([&] {
                         screen.game.wait();
                         screen.draw();
                       }));
  }
  state.counters["longest_ms"] = longest * 1000;
}

struct ScreenCase {
  const char* name;
  int frames;
  const char* script;
};

// A popup's frames begin with its opening, which is when it is first drawn.
constexpr ScreenCase SCREENS[] = {
    {"Title", 96, "launch"},
    {"Select", 96, "stage 10\nback\nuntil scene SelectScene"},
    {"SelectSliding", 24, "stage 10\nback\nuntil scene SelectScene\nwait 48\ngap 0\ntap _leftBtn"},
    {"Game", 96, "stage 7"},
    {"Hint", 24, "stage 7\ngap 0\ntap _hintBtn"},
    {"Menu", 24, "stage 7\ngap 0\ntap _menuBtn"},
    {"Memo", 24, "stage 7\ngap 0\ntap _memoBtn"},
    {"Result", 480, "stage 1\ntap @0,0\nexpect open\ngap 0\ntap _clearBtn"},
};

benchmark::internal::Benchmark* onBothScreens(benchmark::internal::Benchmark* benchmark) {
  return benchmark->Args({640, 1120})->Args({1170, 2532})->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
  for (const drive::Stage& stage : drive::shippedStages()) {
    const std::string name = "BoxFirstFrame/" + stage.tag();
    onBothScreens(benchmark::RegisterBenchmark(name.c_str(), BoxFirstFrame, stage.className()))
        ->Iterations(3)
        ->UseManualTime();
  }
  for (const auto& [screen, frames, script] : SCREENS) {
    const std::string name = std::string("ScreenFrame/") + screen;
    onBothScreens(benchmark::RegisterBenchmark(name.c_str(), ScreenFrame, std::string(script)))
        ->Iterations(frames);
  }
  return true;
}();

}  // namespace
