// What reading a page's document costs, on the largest of the hostile pages and the walls of cards
// on frameworks' sheets: boundedDocument whole, and the parse of what it wrote that it counts,
// timed as that parse is made there, each the least of some runs. Processor time is the thread's
// own.

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <algorithm>
#include <optional>
#include <string>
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

void ReadDocument(benchmark::State& state, const std::string& name) {
  std::optional<HostilePage> page;
  for (HostilePage& each : hostilePages()) {
    if (each.name == name) page = std::move(each);
  }
  rt::DocumentNames names;
  std::vector<rt::DocumentReference> references;
  long elements = 0;
  const std::string written = rt::boundedDocument(page->document, &names, &references, &elements);
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  for (auto _ : state) {
    const double whole = leastSeconds([&] {
      benchmark::DoNotOptimize(rt::boundedDocument(page->document, &names, &references));
    });
    const double again = leastSeconds([&] {
      GumboOutput* parsed = gumbo_parse_with_options(&options, written.data(), written.size());
      benchmark::DoNotOptimize(parsed);
      gumbo_destroy_output(&options, parsed);
    });
    state.counters["read_ms"] = whole * 1000;
    state.counters["parsed_again_ms"] = again * 1000;
    state.counters["share_pct"] = again / whole * 100;
    state.counters["kib"] = static_cast<double>(page->document.size()) / 1024;
  }
}

// Only the pages that the rows need are read here, the largest first until eight are found that
// are not refused, and then the walls: some small hostile pages stop the parser itself, which would
// end the whole program. And none is kept, or the benchmarks that measure the whole process would
// find them all in its memory.
const bool registered = [] {
  std::vector<HostilePage> pages = hostilePages();
  std::ranges::sort(pages, [](const HostilePage& a, const HostilePage& b) {
    return a.document.size() > b.document.size();
  });
  int largest = 0;
  for (const HostilePage& page : pages) {
    const bool wall = page.name.find("wall-of-100-cards") != std::string::npos;
    if (largest >= 8 && !wall) continue;
    try {
      rt::boundedDocument(page.document);
    } catch (const rt::PageRefused&) {
      continue;
    }
    ++largest;
    benchmark::RegisterBenchmark(("ReadDocument/" + page.name).c_str(), ReadDocument, page.name)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
