#include <unistd.h>

#include "app/Main.h"
#include "bench/DrawnGame.h"
#include "drive/FrameTimes.h"
#include "drive/GamePlaythrough.h"
#include "drive/Process.h"
#include "framework/SceneController.h"

namespace {

// Draws every frame and counts its time, except while the curtain hides a scene being built.
class TimedGame : public DrawnGame {
 public:
  using DrawnGame::DrawnGame;

  const drive::FrameTimes& times() const { return times_; }

 private:
  void runFrame() override {
    const double seconds = secondsOf([this] {
      DrawnGame::runFrame();
      draw();
    });
    if (!Main::getInstance()->sceneController->loading->isShown()) times_.add(seconds);
  }

  drive::FrameTimes times_;
};

constexpr int SETTLING_FRAMES = 260;

// The memory figures mean something only in a process that has run no other benchmark.
void DrawnPlaythrough(benchmark::State& state) {
  for (auto _ : state) {
    TimedGame game(state);
    drive::Playthrough{.onOpened = [&](int stageNo) {
      if (stageNo != 10 && stageNo != 100) return;
      // Sampled once the pictures of the screens before have been out of sight long enough to go,
      // so that what is compared is the box itself and what the game has kept.
      game.wait(SETTLING_FRAMES);
      state.counters["MiB_at_" + std::to_string(stageNo)] = drive::residentMebibytes(getpid());
    }}.run(game);
    state.counters["frames"] = static_cast<double>(game.times().frames());
    state.counters["median_ms"] = game.times().percentileMs(50);
    state.counters["p99_ms"] = game.times().percentileMs(99);
    state.counters["longest_ms"] = game.times().percentileMs(100);
  }
}

BENCHMARK(DrawnPlaythrough)->Apply(onBothScreens)->Iterations(1);

}  // namespace
