#pragma once

#include <cstdint>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Clock.h"
#include "runtime/system/FrameListener.h"

// Shows the frame rate and the heap in use, measured afresh every second.
class DebugOverlay final : public rt::MovieClip {
 public:
  DebugOverlay();

 private:
  void countFrame();

  rt::TextField& _fpsTxt = child<rt::TextField>("_fpsTxt");
  rt::TextField& _memoryTxt = child<rt::TextField>("_memoryTxt");
  std::int64_t countingSince = rt::milliseconds();
  int frames = 0;
  rt::FrameListener step{[this] { countFrame(); }};
};
