/*
 * Counts frames and rewrites both text fields once at least a second has passed.
 */
#include "framework/DebugOverlay.h"

#include <fmt/core.h>
#include <malloc.h>

namespace {

double heapMegabytes() {
  const auto heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

}  // namespace

DebugOverlay::DebugOverlay() {
  setPointerEnabled(false);
  setPointerChildren(false);
  step.start();
}

void DebugOverlay::countFrame() {
  ++frames;
  const auto elapsed = rt::milliseconds() - countingSince;
  if (elapsed < 1000) return;

  // The divisor is the time that really passed: 61 frames in 1016 ms read 60.0.
  _fpsTxt.setText(fmt::format("{:.1f}", frames * 1000.0 / static_cast<double>(elapsed)));
  _memoryTxt.setText(fmt::format("{:.1f}", heapMegabytes()));
  countingSince += elapsed;
  frames = 0;
}
