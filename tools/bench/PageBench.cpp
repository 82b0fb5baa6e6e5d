// The full-screen page over the title: a good page and each of those that a hostile server could
// send, one after the other in one process, from a loopback server in a process of its own. And the
// walls of a hundred cards on frameworks' sheets, as the app wall, while they open, scroll and
// close.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "bench/DrawnGame.h"
#include "framework/SceneController.h"
#include "runtime/system/Console.h"
#include "runtime/web/WebView.h"
#include "support/HostilePages.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char FULL_SCREEN[] = "/app_cm/300x250_disp_ver2.php";
constexpr char WALL[] = "/prof/index_ver3.php";
constexpr char GOOD_TITLE[] = "お知らせ";
constexpr char REFUSED[] = "A page was refused";
constexpr rt::PixelSize SCREEN{640, 1120};
// After the page has come or failed: how long it is shown and drawn.
constexpr int SHOWN_FRAMES = 48;

// The desktop's clocks without a window. Frames come in real time and nothing waits for work on
// other threads, as in the window, so a frame takes what it takes the game's thread.
class RealTimeHost final : public rt::Host {
 public:
  const rt::DeviceFacts& device() const override { return device_; }
  rt::PixelSize windowSize() const override { return SCREEN; }
  std::filesystem::path applicationDirectory() const override { return rt::files::shippedAssets(); }
  std::filesystem::path storageDirectory() const override { return storage_.path(); }
  std::string clipboard() const override { return ""; }
  void setClipboard(std::string_view) override {}
  void openLink(std::string_view) override {}
  void setKeepAwake(bool) override {}
  void setAudioMode(rt::AudioMode) override {}
  std::shared_ptr<rt::NativeLibrary> nativeLibrary(std::string_view) const override {
    return nullptr;
  }
  std::chrono::microseconds uptime() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_);
  }
  rt::Date date() const override { return std::chrono::system_clock::now(); }
  double random() override { return static_cast<double>(dice_()) / 0x1p32; }
  rt::Mixer* mixer() override { return nullptr; }

 private:
  const rt::DeviceFacts device_ =
      rt::DeviceFacts::typical(rt::Platform::Desktop, SCREEN.width, SCREEN.height);
  const rt::files::TemporaryDirectory storage_;
  std::mt19937 dice_{1};
  const Clock::time_point started_ = Clock::now();
};

double processorSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double statusMebibytes(std::string_view key, const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024;
  }
  return -1;
}

// Resident memory of the game and of the page processes that it has started, sampled after each
// frame. A page process that ends takes its figures with it, so what each last showed is kept.
class ResidentMemory {
 public:
  // From here on, above what the game and its page processes hold now; the game's own high-water
  // mark starts again at what it holds.
  void reset() {
    std::ofstream("/proc/self/clear_refs") << "5";
    gameBefore_ = statusMebibytes("VmRSS:");
    seen_.clear();
    togetherBefore_ = together_ = gameBefore_ + sampleChildren();
  }
  void sample() { together_ = std::max(together_, statusMebibytes("VmRSS:") + sampleChildren()); }

  // The game's own peak above the level before, exact, as the kernel keeps it.
  double gamePeak() const { return statusMebibytes("VmHWM:") - gameBefore_; }
  // What the game held before.
  double gameBefore() const { return gameBefore_; }
  // The page processes' own peaks, each from its last sample, added up: a page process holds all
  // that it has, libraries and all, from nothing.
  double pagesPeak() const {
    double sum = 0;
    for (const auto& [id, last] : seen_) sum += last.peak;
    return sum;
  }
  // What of the page processes' memory at their last samples is files, libraries among them, and
  // shared memory, the painted bands among it: pages that the game has mapped too, or may have.
  double pagesShared() const {
    double sum = 0;
    for (const auto& [id, last] : seen_) sum += last.shared;
    return sum;
  }
  // The processor time that the page processes had taken at their last samples, added up.
  double pagesProcessor() const {
    double sum = 0;
    for (const auto& [id, last] : seen_) sum += last.processor;
    return sum;
  }
  // The peak of the game's and its page processes' resident memory added up at each sample, above
  // the same sum before. The bands that both map and the libraries' pages count twice.
  double togetherPeak() const { return together_ - togetherBefore_; }
  int pageProcesses() const { return static_cast<int>(seen_.size()); }

 private:
  struct Sample {
    double peak = 0;
    double shared = 0;
    double processor = 0;
  };

  // Its user and system time, in seconds.
  static double processorOf(const std::string& id) {
    std::ifstream file("/proc/" + id + "/stat");
    std::string stat;
    std::getline(file, stat);
    // After the name in brackets: the state and ten more fields, then the two times.
    std::istringstream rest(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int skipped = 0; skipped < 11; ++skipped) rest >> field;
    double user = 0;
    double system = 0;
    rest >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  // What the running page processes hold now, added up.
  double sampleChildren() {
    double resident = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
      std::ifstream children(task.path() / "children");
      for (pid_t child = 0; children >> child;) {
        const std::string id = std::to_string(child);
        std::ifstream name("/proc/" + id + "/comm");
        std::string program;
        if (!std::getline(name, program) || program != "tavilune-page") continue;
        const double now = statusMebibytes("VmRSS:", id);
        const double peak = statusMebibytes("VmHWM:", id);
        if (now < 0 || peak < 0) continue;  // It has ended, and its last sample stands.
        resident += now;
        seen_[child] = {
            .peak = peak,
            .shared = statusMebibytes("RssFile:", id) + statusMebibytes("RssShmem:", id),
            .processor = processorOf(id)};
      }
    }
    return resident;
  }

  double gameBefore_ = 0;
  double togetherBefore_ = 0;
  double together_ = 0;
  std::map<pid_t, Sample> seen_;
};

void reportMemory(benchmark::State& state, const ResidentMemory& memory) {
  state.counters["game_peak_MiB"] = memory.gamePeak();
  state.counters["pages_peak_MiB"] = memory.pagesPeak();
  state.counters["pages_shared_MiB"] = memory.pagesShared();
  state.counters["together_MiB"] = memory.togetherPeak();
  state.counters["page_processes"] = memory.pageProcesses();
  state.counters["pages_cpu_ms"] = memory.pagesProcessor() * 1000;
}

// The server runs in a process of its own, so that what it holds and sends is not counted, with
// every page's files and, at the full-screen page's and the wall's addresses, the page that it was
// last told of.
class PageServer {
 public:
  PageServer() {
    int commands[2];
    int replies[2];
    if (pipe(commands) != 0 || pipe(replies) != 0) throw std::runtime_error("no pipes");
    child_ = fork();
    if (child_ == 0) {
      close(commands[1]);
      close(replies[0]);
      serve(fdopen(commands[0], "r"), fdopen(replies[1], "w"));
      _exit(0);
    }
    close(commands[0]);
    close(replies[1]);
    commands_ = fdopen(commands[1], "w");
    replies_ = fdopen(replies[0], "r");
    host_ = readLine(replies_);
    certificate_ = readLine(replies_);
  }
  ~PageServer() {
    std::fclose(commands_);
    std::fclose(replies_);
    waitpid(child_, nullptr, 0);
  }

  void standInFor(rt::Settings& settings) const {
    settings.set("domain", host_);
    settings.set("caFile", certificate_);
  }
  // The first request for it then fails, and the next ones have the page.
  void serve(const std::string& page) {
    std::fprintf(commands_, "%s\n", page.c_str());
    std::fflush(commands_);
    readLine(replies_);
  }

 private:
  static std::string readLine(std::FILE* file) {
    std::string line;
    for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) line += char(c);
    return line;
  }

  static void serve(std::FILE* commands, std::FILE* replies) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    server.answer("", {});
    std::vector<HostilePage> pages = hostilePages();
    for (const HostilePage& page : pages) page.serve(server, FULL_SCREEN);
    for (const HostilePage& page : pages) page.serve(server, WALL);
    std::fprintf(replies, "%s\n%s\n", server.host().c_str(), server.certificateFile().c_str());
    std::fflush(replies);
    for (std::string name; !(name = readLine(commands)).empty();) {
      for (const HostilePage& page : pages) {
        if (page.name == name) page.serve(server, FULL_SCREEN), page.serve(server, WALL);
      }
      server.answerOnce(FULL_SCREEN, {.status = 404});
      std::fprintf(replies, "ok\n");
      std::fflush(replies);
    }
  }

  pid_t child_ = 0;
  std::FILE* commands_ = nullptr;
  std::FILE* replies_ = nullptr;
  std::string host_;
  std::string certificate_;
};

// The game at its title, whose first full-screen page fails, so that the next is the only one.
class TitleGame {
 public:
  explicit TitleGame(const std::string& page) {
    static PageServer server;
    server.serve(page);
    rt::Settings settings = rt::Settings::shipped();
    server.standInFor(settings);
    runtime.emplace(host, settings);
    runtime->start([] { return rt::make<Main>(); });
  }

  bool runUntil(const std::function<bool()>& condition, Clock::duration patience) {
    for (const auto end = Clock::now() + patience; !condition(); step()) {
      if (Clock::now() > end) return false;
    }
    return true;
  }
  void runFrames(int frames) {
    const long end = runtime->frameCount() + frames;
    runUntil([&] { return runtime->frameCount() >= end; }, 1min);
  }

  Main& main() const { return *Main::getInstance(); }
  rt::WebView* view() const {
    for (const auto& child : runtime->stage().children()) {
      if (auto* view = dynamic_cast<rt::WebView*>(child.get())) return view;
    }
    return nullptr;
  }
  // The view that shows a good page in sight, painted as it is laid out, if one does.
  const rt::WebView* shownView() const {
    for (const auto& child : runtime->stage().children()) {
      const auto* view = dynamic_cast<const rt::WebView*>(child.get());
      if (view && view->title() == GOOD_TITLE && view->viewPort().y >= 0 && view->painted()) {
        return view;
      }
    }
    return nullptr;
  }
  bool showsGoodPage() const { return shownView() != nullptr; }
  rt::Stage& stage() const { return runtime->stage(); }
  // What the game does between frames, as a tap's handler does, counts in the next frame.
  void between(const std::function<void()>& work) { busy += secondsOf(work); }

  int refusals = 0;
  // The longest frame since it was last reset, and the frames since.
  double longest = 0;
  int frames = 0;
  // Sampled after each frame, outside it.
  ResidentMemory memory;

 private:
  // What the window's loop does, and each frame's work: what came since the last frame, and the
  // drawing of it.
  void step() {
    const long frame = runtime->frameCount();
    busy += secondsOf([&] {
      runtime->update();
      if (runtime->frameCount() != frame) draw();
    });
    if (runtime->frameCount() != frame) {
      longest = std::max(longest, std::exchange(busy, 0));
      ++frames;
      memory.sample();
    }
    const auto deadline = runtime->nextDeadline().value_or(host.uptime() + 5ms);
    std::this_thread::sleep_for(std::clamp(deadline - host.uptime(), std::chrono::microseconds(0),
                                           std::chrono::microseconds(5ms)));
  }
  void draw() {
    benchmark::DoNotOptimize(renderer.render(
        runtime->stage(), {pixels.data(), SCREEN.width, SCREEN.height, SCREEN.width * 4},
        rt::fitStage(runtime->stage(), SCREEN, rt::Margins::Shown)));
  }

  const rt::ConsoleCapture capture{[this](std::string_view line) {
    if (line.find(REFUSED) != line.npos) ++refusals;
  }};
  RealTimeHost host;
  std::optional<rt::Runtime> runtime;
  rt::Renderer renderer;
  std::vector<rt::Argb> pixels = std::vector<rt::Argb>(1UL * SCREEN.width * SCREEN.height);
  double busy = 0;
};

// From the page's request until it has come or failed, and then while it is shown: the longest
// frame, and the peaks of resident memory above what was held before.
//
// load_ms        from the request until the page has come (Complete) or failed
// longest_ms     the game thread's longest frame over that and the SHOWN_FRAMES after
// before_MiB     the game's resident memory at the title, after malloc_trim, before the request
// peak_MiB       the game's own peak above that (VmHWM), as it was always measured; the same
//                figure as game_peak_MiB
// pages_peak_MiB, pages_shared_MiB, together_MiB, page_processes, pages_cpu_ms: as
//                ResidentMemory says
// others_cpu_ms  the processor time of the game's other threads: the worker, the drawing
//                threads and, where the game reads its pages itself, all of a page's work
// game_cpu_ms    that of the game's thread
void FullScreenPage(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    TitleGame game(name);
    AdManager& ads = *game.main().adManager;
    const SceneController& scenes = *game.main().sceneController;
    const bool titled = game.runUntil(
        [&] {
          return scenes.getStartScene() && !scenes.loading->isShown() &&
                 !ads.isShownJishaZengamen();
        },
        1min);
    if (!titled) return state.SkipWithError("the title did not come");
    game.runFrames(SHOWN_FRAMES);
    ads.closeJishaZengamen();
    game.runFrames(1);

    malloc_trim(0);
    game.memory.reset();
    game.longest = 0;
    game.frames = 0;
    const auto asked = Clock::now();
    // The process's other threads, which are the worker that reads, lays out and paints the page,
    // and those that draw the game's frames.
    const double othersBefore =
        processorSeconds(CLOCK_PROCESS_CPUTIME_ID) - processorSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double gameBefore = processorSeconds(CLOCK_THREAD_CPUTIME_ID);
    ads.showJishaZengamen();
    if (!game.view()) return state.SkipWithError("no web view");
    bool ended = false;
    int layouts = 0;
    rt::WebView* view = game.view();
    const rt::Connection listener = view->events.connect([&](const rt::WebViewEvent& event) {
      using Type = rt::WebViewEvent::Type;
      if (!ended) layouts = view->layouts();
      ended = ended || event.type == Type::Complete || event.type == Type::Error;
    });
    if (!game.runUntil([&] { return ended; }, 2min)) state.SkipWithError("the page never ended");
    const double loading = std::chrono::duration<double>(Clock::now() - asked).count();
    const bool shown = ads.isShownJishaZengamen() && game.view()->title() == GOOD_TITLE;
    game.runFrames(SHOWN_FRAMES);
    const double gameThread = processorSeconds(CLOCK_THREAD_CPUTIME_ID) - gameBefore;
    const double others =
        processorSeconds(CLOCK_PROCESS_CPUTIME_ID) - gameThread - gameBefore - othersBefore;

    state.counters["load_ms"] = loading * 1000;
    state.counters["others_cpu_ms"] = others * 1000;
    state.counters["game_cpu_ms"] = gameThread * 1000;
    state.counters["longest_ms"] = game.longest * 1000;
    state.counters["peak_MiB"] = game.memory.gamePeak();
    state.counters["before_MiB"] = game.memory.gameBefore();
    reportMemory(state, game.memory);
    state.counters["frames"] = game.frames;
    state.counters["shown"] = shown;
    state.counters["layouts"] = layouts;
    state.counters["refused"] = game.refusals;
  }
}

// The longest frame of the game's thread while the app wall opens on the page, until it shows and
// a while after; while a finger scrolls it down three times, each a view's height; and while it
// closes and its page is let go of.
//
// open_ms, scroll_ms, close_ms  the longest frame of each of those
// shown_ms       from the wall's opening until its page shows in sight, painted
// others_cpu_ms  the processor time of the game's other threads until SHOWN_FRAMES after that
// game_peak_MiB, pages_peak_MiB, pages_shared_MiB, together_MiB, page_processes, pages_cpu_ms: as
//                ResidentMemory says, from the wall's opening until it has closed
void WallOfCards(benchmark::State& state, const std::string& name) {
  constexpr rt::Point MIDDLE{320, 700};
  constexpr int SWIPES = 3;
  constexpr int SWIPE_FRAMES = 12;
  for (auto _ : state) {
    TitleGame game(name);
    AdManager& ads = *game.main().adManager;
    const SceneController& scenes = *game.main().sceneController;
    if (!game.runUntil([&] { return scenes.getStartScene() && !scenes.loading->isShown(); },
                       1min)) {
      return state.SkipWithError("the title did not come");
    }
    game.runFrames(SHOWN_FRAMES);
    // As FullScreenPage does, with frames after it, so that the wall's first frame is as it was.
    malloc_trim(0);
    game.runFrames(SHOWN_FRAMES);
    game.memory.reset();
    const auto longestFrame = [&](const std::function<void()>& phase) {
      game.longest = 0;
      phase();
      return game.longest * 1000;
    };

    bool shown = false;
    double untilShown = 0;
    const double othersBefore =
        processorSeconds(CLOCK_PROCESS_CPUTIME_ID) - processorSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double gameBefore = processorSeconds(CLOCK_THREAD_CPUTIME_ID);
    state.counters["open_ms"] = longestFrame([&] {
      const auto asked = Clock::now();
      game.between([&] { ads.showJishaWall(); });
      shown = game.runUntil([&] { return game.showsGoodPage(); }, 2min);
      untilShown = std::chrono::duration<double>(Clock::now() - asked).count();
      game.runFrames(SHOWN_FRAMES);
    });
    const double gameThread = processorSeconds(CLOCK_THREAD_CPUTIME_ID) - gameBefore;
    state.counters["shown_ms"] = untilShown * 1000;
    state.counters["others_cpu_ms"] =
        (processorSeconds(CLOCK_PROCESS_CPUTIME_ID) - gameThread - gameBefore - othersBefore) *
        1000;
    state.counters["layouts"] = game.shownView() ? game.shownView()->layouts() : 0;
    state.counters["scroll_ms"] = longestFrame([&] {
      for (int swipe = 0; swipe < SWIPES; ++swipe) {
        game.between([&] { game.stage().pointerDown(MIDDLE); });
        for (int frame = 1; frame <= SWIPE_FRAMES; ++frame) {
          game.between([&] {
            game.stage().pointerMove({MIDDLE.x, MIDDLE.y - 560.0 * frame / SWIPE_FRAMES});
          });
          game.runFrames(1);
        }
        game.between([&] { game.stage().pointerUp({MIDDLE.x, MIDDLE.y - 560}); });
        game.runFrames(SWIPE_FRAMES);
      }
    });
    state.counters["close_ms"] = longestFrame([&] {
      game.between([&] { ads.closeJishaWall(); });
      game.runFrames(SHOWN_FRAMES);
    });
    state.counters["shown"] = shown;
    reportMemory(state, game.memory);
  }
}

// The pages are kept by the server alone, or the benchmarks that measure their own process would
// find them in its memory.
const bool registered = [] {
  for (const HostilePage& page : hostilePages()) {
    benchmark::RegisterBenchmark(("FullScreenPage/" + page.name).c_str(), FullScreenPage, page.name)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  for (const HostilePage& page : hostilePages()) {
    if (page.name.find("wall-of-100-cards") == std::string::npos) continue;
    benchmark::RegisterBenchmark(("WallOfCards/" + page.name).c_str(), WallOfCards, page.name)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
