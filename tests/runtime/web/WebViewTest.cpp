#include "runtime/web/WebView.h"

#include <gmock/gmock.h>

#include <fmt/core.h>
#include <signal.h>

#include <filesystem>
#include <future>

#include "drive/Driver.h"
#include "runtime/core/Error.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/Picture.h"
#include "runtime/system/Files.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Worker.h"
#include "support/LoopbackServer.h"
#include "support/PageProcesses.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr rt::Argb RED = 0xFFFF0000;
constexpr rt::Argb BLUE = 0xFF0000FF;
constexpr rt::Argb WHITE = 0xFFFFFFFF;

std::string png(rt::Argb color) {
  const auto bytes = rt::BitmapData::filled(50, 50, color)->encodePng();
  return {bytes.begin(), bytes.end()};
}

// A view of 400 x 300 in the top left corner of an empty app.
class WebViewTest : public testing::Test {
 protected:
  void SetUp() override {
    app.start();
    view = rt::make<rt::WebView>(rt::PixelSize{640, 1120});
    view->setViewPort({0, 0, 400, 300});
    listener = view->events.connect([this](const rt::WebViewEvent& event) {
      constexpr const char* NAMES[] = {"complete ", "changed ", "changing ", "error "};
      std::string location = event.location;
      if (location.starts_with(server.url(""))) location.erase(0, server.url("").size());
      events.push_back(NAMES[static_cast<int>(event.type)] + location);
    });
  }

  void load(const std::string& path) {
    events.clear();
    view->loadURL(server.url(path));
    app.wait(2);
  }
  void show(const std::string& html) {
    server.answer("/", {.body = html, .contentType = "text/html"});
    load("/");
  }
  rt::Argb pixel(int x, int y) { return app.pixels()[y * 640 + x]; }

  LoopbackServer server;
  drive::Driver app{[] { return rt::make<rt::Sprite>(); }};
  rt::Ref<rt::WebView> view;
  std::vector<std::string> events;
  rt::Connection listener;
};

TEST_F(WebViewTest, CompletesOnceItsSheetsAndPicturesHaveCome) {
  server.answer("/old", {.status = 302, .location = "/news/"});
  server.answer("/news/", {.body = R"(<title> 新作 </title><link rel=stylesheet href="../css/a.css">
      <meta name=viewport content="width=200"><img src="red.png"><img src="lost.png"><div></div>)"});
  server.answer("/css/a.css",
                {.body = "@import 'b.css'; body { margin: 0 } img { display: block }"});
  server.answer("/css/b.css",
                {.body = "@import 'a.css'; div { height: 50px; background: url(blue.png) }"});
  server.answer("/news/red.png", {.body = png(RED)});
  server.answer("/css/blue.png", {.body = png(BLUE)});
  load("/old");

  EXPECT_THAT(events, ElementsAre("changing /news/", "changed /news/", "complete /news/"));
  EXPECT_EQ(view->title(), "新作");
  EXPECT_EQ(pixel(95, 95), RED) << "the viewport tag doubles everything";
  EXPECT_EQ(pixel(105, 95), WHITE);
  EXPECT_EQ(pixel(390, 150), BLUE);
  EXPECT_EQ(pixel(410, 150), 0xFF000000);
}

// What the document names is fetched before it is laid out, resolved as its layout resolves it; a
// picture that only a sheet names takes a second layout. A name resolved wrongly is found missing
// by the layout, and fetched for one more.
TEST_F(WebViewTest, APageIsLaidOutOnceWhatItsDocumentNamesHasComeAndAgainForWhatItsSheetsName) {
  server.answer("/lib/a.css", {.body = "body { margin: 0 } img { display: block }"});
  server.answer("/lib/b.css", {.body = "p { margin: 0; height: 50px; background: red }"});
  server.answer("/lib/c.css", {.body = "p { margin: 0; height: 50px; background: url(blue.png) }"});
  server.answer("/lib/red.png", {.body = png(RED)});
  server.answer("/lib/blue.png", {.body = png(BLUE)});
  server.answer("/top.css", {.body = "body { margin: 0 } img { display: block }"});
  const struct {
    const char* html;
    int layouts;
    rt::Argb picture;  // At the top left.
  } pages[] = {
      {"<base href=lib/><link rel=stylesheet href=a.css><img src=red.png>", 1, RED},
      {"<base href=lib/><style>@import url('b.css') screen;</style><p>", 1, RED},
      {"<link rel=stylesheet href='top.css'><base href=/lib/><img src=red.png>", 1, RED},
      {"<base href=/lib/><link rel=stylesheet href=\"c.css\"><p>", 2, BLUE},
      {"<base href=lib/><template><img src=red.png></template><img src=nothing.png>", 1, WHITE},
  };
  for (const auto& page : pages) {
    show(std::string("<title>箱</title>") + page.html);
    EXPECT_THAT(events, ElementsAre("changed /", "complete /")) << page.html;
    EXPECT_EQ(view->layouts(), page.layouts) << page.html;
    EXPECT_EQ(pixel(10, 10), page.picture) << page.html;
  }
  EXPECT_THAT(server.requests("/red.png"), IsEmpty());
  EXPECT_THAT(server.requests("/lib/top.css"), IsEmpty());
}

// A page laid out out of sight at the size at which it is shown is not laid out again when it is
// moved into sight; a new size is.
TEST_F(WebViewTest, APageLoadedOutOfSightShowsWithNoLayoutMore) {
  view->setViewPort({0, -2000, 400, 300});
  show("<title>箱</title><style>div { height: 50px; background: red }</style><div></div>");
  ASSERT_THAT(events, ElementsAre("changed /", "complete /"));
  view->setViewPort({0, 0, 400, 300});
  app.wait(2);
  EXPECT_EQ(view->layouts(), 1);
  EXPECT_EQ(pixel(390, 10), RED);
  view->setViewPort({0, 0, 200, 300});
  app.wait(2);
  EXPECT_EQ(view->layouts(), 2);
  EXPECT_EQ(pixel(190, 10), RED);
  EXPECT_EQ(pixel(210, 10), 0xFF000000) << "the view is 200 wide";
}

TEST_F(WebViewTest, ADragScrollsAsFarAsThePageGoesAndOnlyATapFollowsALink) {
  server.answer("/next", {.body = "<title>次</title>"});
  show(R"(<style>body { margin: 0 } a { display: block; height: 300px }</style>
      <a href="#end" style="background: red"></a><a id=end href="next" style="background: blue"></a>)");
  events.clear();
  app.drag({{200, 280}, {200, 180}});
  EXPECT_EQ(pixel(10, 195), RED);
  EXPECT_EQ(pixel(10, 205), BLUE);
  app.drag({{200, 100}, {500, 900}});
  EXPECT_EQ(pixel(10, 295), RED);
  app.tap(rt::Point{200, 100});
  EXPECT_EQ(pixel(10, 5), BLUE);
  EXPECT_THAT(events, IsEmpty());

  auto veto = view->events.connect([](rt::WebViewEvent& event) { event.defaultPrevented = true; });
  app.tap(rt::Point{200, 100});
  veto.disconnect();
  app.tap(rt::Point{200, 100});
  EXPECT_THAT(events,
              ElementsAre("changing /next", "changing /next", "changed /next", "complete /next"));
}

TEST_F(WebViewTest, JapaneseIsDecodedAndWrapsWithoutBlanks) {
  std::string kana;
  for (int i = 0; i < 40; ++i) kana += "\x82\xA0";
  show(
      "<meta charset=Shift_JIS><title>\x94\xA0</title>"
      "<div style='background: red; color: red; line-height: 50px'>" +
      kana);
  EXPECT_EQ(view->title(), "箱");
  EXPECT_EQ(pixel(200, 100), RED);
  EXPECT_EQ(pixel(200, 120), WHITE);
}

TEST_F(WebViewTest, OpensNoFileAndRunsNoScript) {
  const rt::files::TemporaryDirectory folder;
  const std::string file = "file://" + (folder.path() / "red.png").string();
  rt::files::write(folder.path() / "red.png", png(RED));
  EXPECT_THROW(view->loadURL(file), rt::Error);

  show("<title>a</title><script>document.title = 'b'</script><a href='" + file +
       "' style='display: block; height: 200px'><img src='" + file + "'></a>");
  EXPECT_EQ(view->title(), "a");
  EXPECT_EQ(pixel(30, 30), WHITE);
  app.tap(rt::Point{200, 100});
  EXPECT_THAT(events, ElementsAre("changed /", "complete /", "changing " + file));

  server.answer("/away", {.status = 302, .location = file});
  load("/away");
  EXPECT_THAT(events, ElementsAre("changing " + file, "error " + file));
}

TEST_F(WebViewTest, AFailedLoadKeepsThePageAndNoPageBringsTheAppDown) {
  const auto nested = [](int depth) {
    std::string html;
    while (depth-- > 0) html += "<b>";
    return html + "x";
  };
  show("<title>deep</title><img src=/ width=9><p style='font-size: 0'>\xFF" + nested(900));
  EXPECT_EQ(pixel(399, 299), WHITE);

  server.answer("/circle", {.status = 302, .location = "/circle"});
  server.answer("/huge", {.body = nested(100'000)});
  for (const std::string path : {"/missing", "/circle", "/huge"}) {
    load(path);
    EXPECT_EQ(events.back(), "error " + path);
    EXPECT_EQ(view->title(), "deep");
  }
}

TEST_F(WebViewTest, APageThatCostsTooMuchFailsWithALineThatNamesTheLimitAndTheOneBeforeStays) {
  show("<title>good</title><div style='height: 300px; background: red'></div>");
  ASSERT_EQ(pixel(200, 150), RED);

  server.answer("/tables", {.body = "<title>bad</title>" + std::string(20 * 15, ' ') + [] {
                  std::string html;
                  for (int i = 0; i < 20; ++i) html += "<table><tr><td>";
                  return html;
                }()});
  server.answer("/big.css", {.body = std::string(9 << 20, ' ')});
  server.answer("/small.css", {.body = "@import 'big.css';"});
  server.answer("/sheet", {.body = "<title>bad</title><link rel=stylesheet href=small.css>"});
  server.answer("/long", {.body = std::string(600 * 1024, 'x')});
  // The last page's document did come, with the sheet that it links, and shows until the view is
  // told that the sheet which that one imports has failed.
  const std::tuple<const char*, const char*, const char*> pages[] = {
      {"/tables", "its tables nest more than 12 deep", "good"},
      {"/long", "its document is larger than 512 KiB", "good"},
      {"/sheet", "a style sheet or picture is larger than 8 MiB", "bad"},
  };
  for (const auto& [path, limit, title] : pages) {
    const std::size_t logged = app.log().size();
    load(path);
    EXPECT_EQ(events.back(), std::string("error ") + path);
    EXPECT_EQ(view->title(), title);
    EXPECT_THAT(std::vector(app.log().begin() + static_cast<long>(logged), app.log().end()),
                ElementsAre(std::string("[WebView] <WARNING> A page was refused: ") + limit));
  }
}

int openDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator()));
}

// Each band is painted in memory that the game shares with the page's process, a band of the whole
// view some 4 MiB of it: none of them stays behind, in memory or as an open file.
TEST_F(WebViewTest, ScrollingThroughALongPageLeavesNoBandBehind) {
  view->setViewPort({0, 0, 640, 1120});
  std::string html = "<title>long</title><style>body { margin: 0 } div { height: 900px }</style>";
  for (int i = 0; i < 20; ++i) {
    html += "<div style='background: red'></div><div style='background: blue'></div>";
  }
  show(html);
  const std::size_t logged = app.log().size();
  const int descriptors = openDescriptors();
  for (int band = 0; band < 34; ++band) {
    app.drag({{300, 1000}, {300, 100}});
    app.wait(2);
  }
  EXPECT_EQ(std::vector(app.log().begin() + static_cast<long>(logged), app.log().end()),
            std::vector<std::string>{});
  EXPECT_EQ(view->title(), "long");
  EXPECT_EQ(openDescriptors(), descriptors);
  // 34 times 900 down is the top of the 35th div, a red one.
  EXPECT_EQ(pixel(300, 50), RED);
  EXPECT_EQ(pixel(300, 950), BLUE);
}

// Each document is read, laid out and painted in a process of its own, which the system holds to
// the page's bound and which ends when the page is let go of.
TEST_F(WebViewTest, EachPageHasAProcessOfItsOwnThatEndsWithIt) {
  show("<title>one</title><p>箱");
  const std::vector<pid_t> first = pageProcessesOf();
  ASSERT_EQ(first.size(), 1U);
  EXPECT_NE(softLimitOf(first[0], "Max cpu time"), "unlimited");
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_NE(softLimitOf(first[0], "Max data size"), "unlimited");
#endif
  view->setViewPort({0, 0, 300, 300});
  app.wait(2);
  EXPECT_EQ(pageProcessesOf(), first) << "a new size is laid out by the same process";

  show("<title>two</title><p>箱");
  EXPECT_EQ(view->title(), "two");
  const std::vector<pid_t> second = pageProcessesOf();
  ASSERT_EQ(second.size(), 1U);
  EXPECT_NE(second, first);

  view->dispose();
  app.wait(2);
  EXPECT_THAT(pageProcessesOf(), IsEmpty());
}

// litehtml follows a null pointer as it reads the first of these; the second asks for gigabytes of
// copies in one call, which the system refuses it. Either ends the page's process alone.
TEST_F(WebViewTest, APageWhoseProcessStopsIsRefusedAndTheOneBeforeStays) {
  show("<title>good</title><div style='height: 300px; background: red'></div>");
  std::string copies;
  for (int i = 0; i < 20'000; ++i) copies += " attr(data-x)";
  server.answer("/crash",
                {.body = "<title>bad</title><style>html { display: table-cell }</style>"});
  server.answer("/copies", {.body = "<title>bad</title><style>p::before { content:" + copies +
                                    " }</style><p data-x='" + std::string(400'000, 'x') + "'>a"});
  for (const std::string path : {"/crash", "/copies"}) {
    const std::size_t logged = app.log().size();
    load(path);
    EXPECT_EQ(events.back(), "error " + path);
    EXPECT_EQ(view->title(), "good");
    EXPECT_EQ(pixel(200, 150), RED);
    ASSERT_EQ(app.log().size(), logged + 1) << path;
    EXPECT_THAT(app.log().back(), testing::StartsWith("[WebView] <WARNING> A page was refused: "));
    if (path == "/crash") {
      // The address sanitizer reports the fault, and ends the process itself.
#if defined(__SANITIZE_ADDRESS__)
      constexpr char STOPPED[] = "it stopped: it ended with 1";
#else
      constexpr char STOPPED[] = "it stopped: SIGSEGV (Segmentation fault)";
#endif
      EXPECT_EQ(app.log().back(),
                std::string("[WebView] <WARNING> A page was refused: ") + STOPPED);
    }
    EXPECT_EQ(pageProcessesOf().size(), 1U) << "only the good page's process is left";
  }
}

// A page's process that answers nothing, here stopped by a signal, is ended once it has been
// waited for long enough, and its page goes with it.
TEST_F(WebViewTest, APageWhoseProcessHangsIsRefusedAndItsProcessEnded) {
  std::string html = "<title>long</title><style>body { margin: 0 } div { height: 900px }</style>";
  for (int i = 0; i < 10; ++i) html += "<div style='background: red'></div><div></div>";
  show(html);
  const std::vector<pid_t> processes = pageProcessesOf();
  ASSERT_EQ(processes.size(), 1U);
  kill(processes[0], SIGSTOP);
  const std::size_t logged = app.log().size();
  app.drag({{300, 290}, {300, 10}});
  app.drag({{300, 290}, {300, 10}});
  app.drag({{300, 290}, {300, 10}});
  ASSERT_TRUE(app.waitFor([&] { return app.log().size() > logged; }, 2000));
  app.wait(2);
  EXPECT_THAT(std::vector(app.log().begin() + static_cast<long>(logged), app.log().end()),
              ElementsAre(fmt::format("[WebView] <WARNING> A page was refused: it stopped: it did "
                                      "not answer in {} s",
                                      4 * rt::pageLimits::PROCESS_PROCESSOR_SECONDS)));
  EXPECT_EQ(events.back(), "error /");
  EXPECT_EQ(view->title(), "");
  EXPECT_THAT(pageProcessesOf(), IsEmpty());
}

// Its sheets and pictures add to what a page costs, but a new size once it has loaded is not the
// page's doing.
TEST_F(WebViewTest, APageLaidOutAgainAtEachNewSizeSpendsFromWhereItsLastSizeBegan) {
  std::string html = "<title>heavy</title><style>";
  for (int i = 0; i < 700; ++i) html += ".c" + std::to_string(i) + " { color: red }";
  html += "</style>";
  for (int i = 0; i < 2500; ++i) html += "<i>x</i>";
  show(html);
  ASSERT_THAT(events, ElementsAre("changed /", "complete /"));
  for (const double width : {300, 350, 400, 450}) {
    events.clear();
    view->setViewPort({0, 0, width, 300});
    app.wait(2);
    EXPECT_THAT(events, IsEmpty()) << width;
    EXPECT_EQ(view->title(), "heavy");
  }
}

// A page that takes some 6 million of its 10 million steps to lay out: a second layout for a size
// that the view is given as it loads breaks its bound, and one for a size given once it has loaded
// does not.
TEST_F(WebViewTest, ANewSizeAsThePageLoadsCountsTowardsItsBoundAndOneAfterGetsWhatItsLastHad) {
  std::string html = "<title>heavy</title><style>";
  for (int i = 0; i < 1000; ++i) html += "[d" + std::to_string(i) + "] { color: red }";
  html += "</style>";
  for (int i = 0; i < 3000; ++i) html += "<i></i>";
  server.answer("/", {.body = html, .contentType = "text/html"});
  const std::string refused =
      "[WebView] <WARNING> A page was refused: its layout takes more than "
      "10000000 steps";
  for (const auto type :
       {rt::WebViewEvent::Type::LocationChange, rt::WebViewEvent::Type::Complete}) {
    view->setViewPort({0, 0, 400, 300});
    load("/");
    ASSERT_THAT(events, ElementsAre("changed /", "complete /"));
    EXPECT_EQ(view->layouts(), 1);
    view->setViewPort({0, 0, 350, 300});
    app.wait(2);
    EXPECT_EQ(view->layouts(), 2);
    EXPECT_THAT(events, ElementsAre("changed /", "complete /"));

    const std::size_t logged = app.log().size();
    auto resize = view->events.connect([&](const rt::WebViewEvent& event) {
      if (event.type == type) view->setViewPort({0, 0, 300, 300});
    });
    load("/");
    resize.disconnect();
    EXPECT_EQ(events.back(), "error /");
    EXPECT_THAT(std::vector(app.log().begin() + static_cast<long>(logged), app.log().end()),
                ElementsAre(refused));
  }
}

TEST_F(WebViewTest, AListenerMayDropTheView) {
  const auto dropper = view->events.connect(
      [this](const rt::WebViewEvent&) { std::exchange(view, nullptr)->dispose(); });
  show("<style>p { background: url(a.png) }</style><p>箱");
  EXPECT_THAT(events, ElementsAre("changed /"));
  EXPECT_THAT(server.requests("/a.png"), IsEmpty());
}

// The renderer's cache forgets a picture as the picture goes, and the cache is the game thread's:
// what the worker takes down for a view is never one of its pictures.
TEST_F(WebViewTest, ItsPictureGoesOnTheGameThreadWhileWhatItShowedGoesOnTheWorker) {
  show("<title>箱</title><p>箱");
  app.pixels();
  const std::weak_ptr<const rt::Picture> shown = view->picture();
  // Nothing handed to the worker can go while it waits here.
  std::promise<void> release;
  const auto busy = rt::Runtime::current().worker().run(
      [released = release.get_future().share()](const std::atomic<bool>&) {
        released.wait();
        return rt::Worker::Completion{};
      });
  view->dispose();
  EXPECT_TRUE(shown.expired());
  release.set_value();
}

}  // namespace
