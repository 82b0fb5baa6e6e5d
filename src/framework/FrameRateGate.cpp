/*
 * Judges a window once its frames have arrived, by the time they took.
 */
#include "framework/FrameRateGate.h"

void FrameRateGate::judge(int fps, std::int64_t now) {
  // At 60 fps, a share of 0.8 over 0.5 seconds asks for 24 frames.
  if (fpsCnt < static_cast<int>(fps * demand.seconds) * demand.share) return;

  const bool inTime = static_cast<double>(now - fpsCheckTime) <= 1000 * demand.seconds;
  if (inTime || ++failedWindows >= MAX_FAILED_WINDOWS) {
    fps_ok_flg = true;
  } else {
    fpsCnt = 0;
    fpsCheckTime = now;
  }
}
