#pragma once

#include <cstdint>

// Holds a new scene back until frames come at speed again after the costly swap, so that its first
// animation does not stutter. Times are milliseconds.
class FrameRateGate {
 public:
  // This share of the nominal frame count has to arrive within a window of this length.
  struct Demand {
    double share = 0;
    double seconds = 0;
  };

  // A machine that never reaches the rate must still get to play.
  static constexpr int MAX_FAILED_WINDOWS = 3;

  FrameRateGate() = default;
  FrameRateGate(Demand demand, std::int64_t now) : demand(demand), fpsCheckTime(now) {}

  void countFrame() { ++fpsCnt; }
  // Once the window has its frames, passes the gate or opens a new window.
  void judge(int fps, std::int64_t now);
  bool passed() const { return fps_ok_flg; }

 private:
  Demand demand;
  std::int64_t fpsCheckTime = 0;
  int fpsCnt = 0;
  int failedWindows = 0;
  bool fps_ok_flg = false;
};
