// The program that players run, measured from outside in a real window of 640 x 1120.

#include <fstream>
#include <thread>

#include "bench/DrawnGame.h"
#include "drive/GameStages.h"
#include "drive/GameWindow.h"
#include "support/HostilePages.h"
#include "support/LoopbackServer.h"
#include "support/PageProcesses.h"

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

// Where the window's buttons are on a game with everything cleared, found by a rehearsal without a
// window: the title's start, the popup that says all is cleared, and the select screen's buttons.
struct ClearedGame {
  rt::Point titleStart, closePopup, next, selectStart;
};

ClearedGame rehearse(const std::filesystem::path& save) {
  drive::GameDriver rehearsal({.dataDirectory = save});
  rehearsal.launchWithClears(static_cast<int>(drive::shippedStages().size()));
  ClearedGame game;
  game.titleStart = rehearsal.point("_startBtn");
  rehearsal.tap(game.titleStart);
  rehearsal.untilVisible("AllClearPop");
  rehearsal.wait(48);
  game.closePopup = rehearsal.point("AllClearPop._dialogMC._closeBtn");
  game.selectStart = rehearsal.point("_startBtn");
  game.next = rehearsal.point("_rightBtn");
  rehearsal.quit();
  return game;
}

// The select screen of a game with everything cleared, in a real window, with the first box chosen.
struct ClearedWindow {
  ClearedWindow() {
    window.clickUntilLogged(game.titleStart, "次のシーン: SelectScene");
    std::this_thread::sleep_for(4s);
    window.click(game.closePopup);
  }

  // Opens the chosen box, and waits for its first steps to be over.
  void openBox() {
    window.clickUntilLogged(game.selectStart, "次のシーン: GameScene");
    std::this_thread::sleep_for(3s);
  }

  const drive::VirtualDisplay display{drive::GameWindow::SCREEN};
  const rt::files::TemporaryDirectory save;
  const ClearedGame game = rehearse(save.path());
  drive::GameWindow window{save.path()};
};

// With everything cleared: the select screen, then the second box, in which nothing moves until it
// is touched, then the same box suspended.
void AtRest(benchmark::State& state) {
  for (auto _ : state) {
    ClearedWindow cleared;
    const drive::Process& process = cleared.window.process();
    state.counters["select_percent"] = percentOfCore(process);
    state.counters["select_MiB"] = drive::residentMebibytes(process.id());
    cleared.window.click(cleared.game.next);
    std::this_thread::sleep_for(2s);
    cleared.openBox();
    state.counters["box_percent"] = percentOfCore(process);
    state.counters["box_MiB"] = drive::residentMebibytes(process.id());
    cleared.window.blur();
    std::this_thread::sleep_for(1s);
    state.counters["suspended_percent"] = percentOfCore(process);
  }
}

// The first box is one of the two that move by themselves: its rings pulse round the button.
void FirstBoxAtRest(benchmark::State& state) {
  for (auto _ : state) {
    ClearedWindow cleared;
    cleared.openBox();
    const drive::Process& process = cleared.window.process();
    state.counters["box_percent"] = percentOfCore(process);
    state.counters["box_MiB"] = drive::residentMebibytes(process.id());
  }
}

// From the window's close (SIGTERM, which the window hears as the player's close) until the program
// has ended, the save closed first: at the title, whose full-screen page never came, or with the
// full-screen page shown over it, from a server of its own.
void Quit(benchmark::State& state, const std::string& page) {
  constexpr char FULL_SCREEN[] = "/app_cm/300x250_disp_ver2.php";
  const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
  LoopbackServer server(LoopbackServer::Scheme::Https);
  std::vector<std::string> files;
  if (page.empty()) {
    server.answer(FULL_SCREEN, {.status = 404});
  } else {
    for (const HostilePage& hostile : hostilePages()) {
      if (hostile.name != page) continue;
      hostile.serve(server, FULL_SCREEN);
      for (const auto& [file, body] : hostile.files) files.push_back(file);
    }
  }
  for (auto _ : state) {
    const rt::files::TemporaryDirectory save;
    std::ofstream(save.path() / "settings.json")
        << R"({"domain": ")" << server.host() << R"(", "caFile": ")" << server.certificateFile()
        << R"("})";
    const std::size_t asked = server.requests(FULL_SCREEN).size();
    drive::Process game({rt::files::executableDirectory() / "tavilune", "--data", save.path(),
                         "--settings", save.path() / "settings.json"},
                        save.path() / "log");
    drive::awaitCondition("the page and its files asked for", [&] {
      if (server.requests(FULL_SCREEN).size() <= asked) return false;
      return std::ranges::all_of(files,
                                 [&](const auto& file) { return !server.requests(file).empty(); });
    });
    // Long enough for any good page to be laid out, painted and shown.
    std::this_thread::sleep_for(3s);
    // None where the game reads its pages itself.
    state.counters["page_processes"] = static_cast<double>(pageProcessesOf(game.id()).size());
    int code = 0;
    state.SetIterationTime(secondsOf([&] { code = game.end(); }));
    if (code != 0) {
      std::cerr << game.log();
      return state.SkipWithError("the game did not end with 0");
    }
  }
}

void asMedianOfNine(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)->Repetitions(9)->DisplayAggregatesOnly()->UseManualTime();
  benchmark->Unit(benchmark::kMillisecond);
}

// The share of a core moves from run to run, in the first box by up to half a point of it.
void asMedianOfThree(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)->Repetitions(3)->DisplayAggregatesOnly()->Unit(benchmark::kSecond);
}

BENCHMARK_CAPTURE(FirstPaint, tavilune, rt::files::executableDirectory() / "tavilune")
    ->Apply(asMedianOfNine);
// A small native puzzle from Debian's sgt-puzzles, as a yardstick.
BENCHMARK_CAPTURE(FirstPaint, yardstick, "/usr/games/sgt-net")->Apply(asMedianOfNine);
BENCHMARK(AtRest)->Apply(asMedianOfThree);
BENCHMARK(FirstBoxAtRest)->Apply(asMedianOfThree);
BENCHMARK_CAPTURE(Quit, title, "")
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Quit, good, "good")
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Quit, daisyui_wall, "good-daisyui-with-tailwind-wall-of-100-cards")
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
