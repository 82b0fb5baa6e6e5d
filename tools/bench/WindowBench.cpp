// The program that players run, measured from outside in a real window of 640 x 1120.

#include <thread>

#include "bench/DrawnGame.h"
#include "drive/GameStages.h"
#include "drive/GameWindow.h"

namespace {

using namespace std::chrono_literals;

// From exec to the first pixel that is not black.
void FirstPaint(benchmark::State& state, const std::filesystem::path& program) {
  if (!std::filesystem::exists(program)) return state.SkipWithError("not installed");
  const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
  const rt::files::TemporaryDirectory home;
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  // Without a window manager, the game is centred and the yardstick opens in the corner.
  const auto blank = [&] {
    return display.share({0, 100, 1280, 1}, 0) == 1 && display.share({0, 622, 1280, 1}, 0) == 1;
  };
  for (auto _ : state) {
    drive::awaitCondition("an empty screen", blank);
    std::optional<drive::Process> process;
    state.SetIterationTime(secondsOf([&] {
      process.emplace(std::vector{program.string()}, home.path() / "log");
      drive::awaitCondition("a painted window", [&] { return !blank(); });
    }));
  }
}

double percentOfCore(const drive::Process& process) {
  constexpr auto WATCHED = 10s;
  const double before = process.processorSeconds();
  std::this_thread::sleep_for(WATCHED);
  return 100 * (process.processorSeconds() - before) / WATCHED.count();
}

// With everything cleared: the select screen, then a still box, then the same box suspended.
void AtRest(benchmark::State& state) {
  for (auto _ : state) {
    const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
    const rt::files::TemporaryDirectory save;
    drive::GameDriver rehearsal({.dataDirectory = save.path()});
    rehearsal.launchWithClears(static_cast<int>(drive::shippedStages().size()));
    const rt::Point titleStart = rehearsal.point("_startBtn");
    rehearsal.tap(titleStart);
    rehearsal.untilVisible("AllClearPop");
    rehearsal.wait(48);
    const rt::Point close = rehearsal.point("AllClearPop._dialogMC._closeBtn");
    const rt::Point selectStart = rehearsal.point("_startBtn");
    rehearsal.quit();

    drive::GameWindow window(save.path());
    const drive::Process& process = window.process();
    window.clickUntilLogged(titleStart, "次のシーン: SelectScene");
    std::this_thread::sleep_for(4s);
    window.click(close);
    state.counters["select_percent"] = percentOfCore(process);
    state.counters["select_MiB"] = drive::residentMebibytes(process.id());
    window.clickUntilLogged(selectStart, "次のシーン: GameScene");
    std::this_thread::sleep_for(3s);
    state.counters["box_percent"] = percentOfCore(process);
    state.counters["box_MiB"] = drive::residentMebibytes(process.id());
    window.blur();
    std::this_thread::sleep_for(1s);
    state.counters["suspended_percent"] = percentOfCore(process);
  }
}

void asMedianOfNine(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)->Repetitions(9)->DisplayAggregatesOnly()->UseManualTime();
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(FirstPaint, tavilune, rt::files::executableDirectory() / "tavilune")
    ->Apply(asMedianOfNine);
// A small native puzzle from Debian's sgt-puzzles, as a yardstick.
BENCHMARK_CAPTURE(FirstPaint, yardstick, "/usr/games/sgt-net")->Apply(asMedianOfNine);
BENCHMARK(AtRest)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
