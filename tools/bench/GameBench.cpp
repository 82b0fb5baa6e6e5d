#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/DrawnGame.h"
#include "drive/GameStages.h"
#include "stages/BOX_BASE.h"

namespace {

// Reading the art, building the box, its first step and its first frame, in a game that has shown
// nothing but the title.
void BoxFirstFrame(benchmark::State& state, const std::string& className) {
  for (auto _ : state) {
    DrawnGame game(state);
    game.launch();
    game.runtime().root()->hide();
    game.draw();
    rt::Ref<BOX_BASE> box;
    state.SetIterationTime(secondsOf([&] {
      box = dynamic_cast<BOX_BASE*>(rt::makeClip(className).get());
      box->setPosition({320, 560});
      game.stage().addChild(box);
      box->boxResetOrder();
      box->play_loop();
      game.draw();
    }));
    box->_remove();
  }
}

// The worst case: everything cleared, so that all ten sceneries are built and the one shown is
// whole. The scene's start and the first drawing of it are counted, which the curtain hides from a
// player.
void SelectFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    DrawnGame game(state);
    game.launchWithClears(static_cast<int>(drive::shippedStages().size()));
    game.play("gap 0\ntap _startBtn");
    state.SetIterationTime(secondsOf([&] {
      game.until("the select scene", [&] { return game.sceneName() == "SelectScene"; });
      game.settle();
      game.draw();
    }));
  }
}

// The mean and the longest of the frames that follow a script, each stepped and drawn.
void ScreenFrame(benchmark::State& state, const std::string& script) {
  DrawnGame game(state);
  game.play(script);
  game.draw();
  double longest = 0;
  for (auto _ : state) {
    longest = std::max(longest, secondsOf([&] {
                         game.wait();
                         game.draw();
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

BENCHMARK(SelectFirstFrame)->Apply(onBothScreens)->Iterations(3)->UseManualTime();

const bool registered = [] {
  for (const drive::Stage& stage : drive::shippedStages()) {
    const std::string name = "BoxFirstFrame/" + stage.tag();
    benchmark::RegisterBenchmark(name.c_str(), BoxFirstFrame, stage.className())
        ->Apply(onBothScreens)
        ->Iterations(3)
        ->UseManualTime();
  }
  for (const auto& [screen, frames, script] : SCREENS) {
    const std::string name = std::string("ScreenFrame/") + screen;
    benchmark::RegisterBenchmark(name.c_str(), ScreenFrame, std::string(script))
        ->Apply(onBothScreens)
        ->Iterations(frames);
  }
  return true;
}();

}  // namespace
