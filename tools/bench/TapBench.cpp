// A tap on a laid-out page, as the game's thread looks up the link under a finger and the top of
// an anchor that a link names, on pages as large as a page may be in each way that tapping them had
// cost most.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <memory>
#include <optional>
#include <string>

#include "drive/Driver.h"
#include "runtime/system/Http.h"
#include "runtime/web/HtmlPage.h"
#include "support/HostilePages.h"

namespace {

constexpr double WIDTH = 640;
constexpr double HEIGHT = 1120;
constexpr int ANCHORS = 12'000;
constexpr int WORDS = 60'000;
constexpr int SPANS = 19'000;

struct TappedPage {
  std::string body;
  int anchors = 0;  // Named a0, a1 and so on.
};

TappedPage tappedPage(const std::string& name) {
  if (name == "anchors-12000") {
    return {hostile::page("", hostile::numbered("<a id=a{0} href=#a{0}>箱{0}</a> ", 0, ANCHORS)),
            ANCHORS};
  }
  if (name == "spans-19000") {
    // Spans side by side in one paragraph, each a child to be passed over.
    return {hostile::page("", "<p><a id=a0 href=/box>箱</a> " +
                                  hostile::numbered("<span>s{}</span> ", 0, SPANS)),
            1};
  }
  // One paragraph, with a link every hundred words.
  std::string words = "<p>";
  for (int i = 0; i < WORDS; i += 100) {
    words +=
        fmt::format("<a id=a{} href=/box/{}>箱</a> ", i / 100, i) + hostile::repeated("word ", 99);
  }
  return {hostile::page("", words), WORDS / 100};
}

// Each tap lands somewhere else down the page, as does each anchor that a link names.
void TapOnPage(benchmark::State& state, const std::string& name) {
  drive::Driver app{[] { return rt::make<rt::Sprite>(); }};
  app.start();
  const TappedPage tapped = tappedPage(name);
  const rt::HttpResponse response{
      .status = 200, .body = tapped.body, .contentType = "text/html", .url = "https://a.test/"};
  std::optional<rt::HtmlPage> page;
  try {
    page.emplace(response, rt::PageResources{}, WIDTH, HEIGHT);
  } catch (const std::exception& refused) {
    return state.SkipWithError(refused.what());
  }
  const double scrolls = std::max(page->height() - HEIGHT, 1.0);
  long tap = 0;
  long links = 0;
  for (auto _ : state) {
    ++tap;
    const double scroll = static_cast<double>(tap * 7919 % 1000) / 1000 * scrolls;
    const auto link =
        page->linkAt({static_cast<double>(tap * 37 % 640), 20.0 + tap % 1000}, scroll);
    links += link.has_value();
    benchmark::DoNotOptimize(link);
    benchmark::DoNotOptimize(page->topOf(fmt::format("a{}", tap * 7919 % tapped.anchors)));
  }
  state.counters["height_px"] = page->height();
  state.counters["on_links"] = static_cast<double>(links) / static_cast<double>(tap);
}

const bool registered = [] {
  for (const std::string name : {"anchors-12000", "words-60000", "spans-19000"}) {
    benchmark::RegisterBenchmark(("TapOnPage/" + name).c_str(), TapOnPage, name)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
