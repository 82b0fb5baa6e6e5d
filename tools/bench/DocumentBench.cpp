// What reading a page's document costs, on the largest of the hostile pages and the walls of cards
// on frameworks' sheets: boundedDocument whole, and the parse of what it wrote that it counts,
// timed as that parse is made there, each the least of some runs. Processor time is the thread's
// own.

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <algorithm>
#include <vector>

#include "runtime/web/BoundedDocument.h"
#include "runtime/web/PageBudget.h"
#include "runtime/web/StyleSheets.h"
#include "support/HostilePages.h"

namespace {

constexpr int RUNS = 15;

template <typename Work>
double leastSeconds(const Work& work) {
  double least = 1e9;
  for (int run = 0; run < RUNS; ++run) {
    const double began = rt::threadProcessorSeconds();
    work();
    least = std::min(least, rt::threadProcessorSeconds() - began);
  }
  return least;
}

void ReadDocument(benchmark::State& state, const HostilePage& page) {
  rt::DocumentNames names;
  std::vector<rt::DocumentReference> references;
  long elements = 0;
  const std::string written = rt::boundedDocument(page.document, &names, &references, &elements);
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  for (auto _ : state) {
    const double whole = leastSeconds(
        [&] { benchmark::DoNotOptimize(rt::boundedDocument(page.document, &names, &references)); });
    const double again = leastSeconds([&] {
      GumboOutput* parsed = gumbo_parse_with_options(&options, written.data(), written.size());
      benchmark::DoNotOptimize(parsed);
      gumbo_destroy_output(&options, parsed);
    });
    state.counters["read_ms"] = whole * 1000;
    state.counters["parsed_again_ms"] = again * 1000;
    state.counters["share_pct"] = again / whole * 100;
    state.counters["kib"] = static_cast<double>(page.document.size()) / 1024;
  }
}

const bool registered = [] {
  static std::vector<HostilePage> pages = hostilePages();
  // Those that are read, the largest first.
  std::erase_if(pages, [](const HostilePage& page) {
    try {
      rt::boundedDocument(page.document);
      return false;
    } catch (const rt::PageRefused&) {
      return true;
    }
  });
  std::ranges::sort(pages, [](const HostilePage& a, const HostilePage& b) {
    return a.document.size() > b.document.size();
  });
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i >= 8 && pages[i].name.find("wall-of-100-cards") == std::string::npos) continue;
    benchmark::RegisterBenchmark(("ReadDocument/" + pages[i].name).c_str(), ReadDocument, pages[i])
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
