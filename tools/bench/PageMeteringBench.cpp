// What weighing a page by the memory that it takes costs: each wall of a hundred cards on a
// framework's sheets, laid out at the full-screen page's size and a band of it painted, with the
// page's memory charged as the game charges it and with nothing charged, one after the other so
// that the machine's other work falls on both alike, and the least time of each kept. Processor
// time is the thread's own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Surface.h"
#include "runtime/system/Http.h"
#include "runtime/web/HtmlPage.h"
#include "runtime/web/PageMemory.h"
#include "support/HostilePages.h"

namespace {

constexpr int PAIRS = 15;

// The least of each is the least disturbed by the rest of the machine.
double least(const std::vector<double>& values) { return std::ranges::min(values); }

void PageMetering(benchmark::State& state, const std::string& name) {
  std::optional<HostilePage> page;
  for (HostilePage& each : hostilePages()) {
    if (each.name == name) page = std::move(each);
  }
  drive::Driver app{[] { return rt::make<rt::Sprite>(); }};
  app.start();
  const rt::HttpResponse response{
      .status = 200, .body = page->document, .contentType = "text/html", .url = "https://a.test/"};
  rt::PageResources resources;
  for (const auto& [file, body] : page->files) {
    resources["https://a.test" + file] = std::make_shared<const std::string>(body);
  }
  // Laid out and painted as the worker does it, and freed.
  const auto shown = [&](bool metered) {
    rt::meteringMemory = metered;
    const double began = rt::threadProcessorSeconds();
    {
      const rt::HtmlPage laidOut(response, resources, 640, 1120);
      const rt::Charging charging(laidOut.memory());
      rt::Surface band(640, 1680);
      rt::Pen pen(band);
      laidOut.draw(pen, 0, 1680);
    }
    rt::meteringMemory = true;
    return rt::threadProcessorSeconds() - began;
  };
  for (auto _ : state) {
    shown(true);  // Fonts and the like are kept for the next page.
    std::vector<double> metered;
    std::vector<double> plain;
    for (int pair = 0; pair < PAIRS; ++pair) {
      plain.push_back(shown(false));
      metered.push_back(shown(true));
    }
    state.counters["metered_ms"] = least(metered) * 1000;
    state.counters["unmetered_ms"] = least(plain) * 1000;
    state.counters["cost_pct"] = (least(metered) / least(plain) - 1) * 100;
  }
}

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void __libc_free(void* data) noexcept;
}

// What a thread that charges no account, as the game's, pays for each allocation and freeing, and
// one that charges a page's: against glibc's own functions, called as they are under ours.
void Allocation(benchmark::State& state) {
  const int charging = static_cast<int>(state.range(0));
  rt::MemoryAccount account(std::numeric_limits<long>::max());
  const rt::Charging charged(charging == 2 ? &account : nullptr);
  void* (*volatile allocate)(std::size_t) = charging == 0 ? __libc_malloc : std::malloc;
  void (*volatile release)(void*) = charging == 0 ? __libc_free : std::free;
  for (auto _ : state) {
    void* data = allocate(64);
    benchmark::DoNotOptimize(data);
    release(data);
  }
  state.SetLabel(charging == 0   ? "glibc's own"
                 : charging == 1 ? "charging none"
                                 : "charging a page");
}
BENCHMARK(Allocation)->Arg(0)->Arg(1)->Arg(2);

// The pages are made as each runs and kept by none: the benchmarks that measure the whole process
// would otherwise find them all in its memory, some 114 MiB.
const bool registered = [] {
  for (const HostilePage& page : hostilePages()) {
    if (page.name.find("wall-of-100-cards") == std::string::npos) continue;
    benchmark::RegisterBenchmark(("PageMetering/" + page.name).c_str(), PageMetering, page.name)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
