/*
 * Logs the base's calls as words such as "play1 finish1 ", which a test reads and empties through
 * takeCalls. Playing a step also starts a clip and waits for it, so the base has a real ending to
 * react to.
 */
#pragma once

#include <string>

#include "themes/THEME_BASE.h"

// A scenery that notes what the base asks of it. Step 1 lasts 60 frames and the others 20.
class THEME_SAMPLE final : public PresetTheme {
 public:
  // Both clips are bound by their initialisers before this body runs.
  THEME_SAMPLE() : PresetTheme("SE_THEME_STAR") { retire({shortMC, longMC}); }

  std::string takeCalls() { return std::exchange(calls, ""); }

 private:
  void playStep(int step) override {
    note("play", step);
    const Clips clips{step == 1 ? longMC : shortMC};
    start(clips);
    waitFor(clips);
  }
  void finishStep(int step) override {
    note("finish", step);
    run({longMC});
  }
  void resetPicture() override { calls += "reset "; }
  void animStartTaikiCall(int step) override { note("preset", step); }
  void note(const char* call, int step) { calls += call + std::to_string(step) + " "; }

  rt::MovieClip& shortMC = child("_shortMC");
  rt::MovieClip& longMC = child("_longMC");
  std::string calls;
};
