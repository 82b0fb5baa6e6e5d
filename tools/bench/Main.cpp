#include <benchmark/benchmark.h>

#include "runtime/system/Quitting.h"

// The benchmarks' own main, which ends as the game does: a page's job that a benchmark's game left
// running must not see the program's statics go from under it.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return rt::quitting(0);
}
