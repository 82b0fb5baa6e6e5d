/*
 * Takes each step from a table row that names the clips to hide and two groups to play. The groups
 * differ in whether their nested clips are started too, so each has its own call, while the wait
 * covers both. `clearTheWay` puts out the furniture and hides the old clips for the animation and
 * the end state alike.
 */
#include <array>

#include "themes/THEME_BASE.h"

// A painter before a white canvas, whose attic fills with pictures and at last with the sea.
class THEME_PAINTER final : public PresetTheme {
 public:
  THEME_PAINTER() : PresetTheme("SE_THEME_PAINTER") {
    start({curtain0MC});
    pamel4_1MC.hide();
    for (const Step& row : steps) {
      retire(row.played);
      retire(row.playedAlone);
    }
  }

 private:
  struct Step {
    Clips hidden;
    Clips played;
    // Rows 1 to 5 leave this group empty and rows 7 to 10 leave `played` empty. Only step 6 uses
    // both.
    Clips playedAlone;  // Without the clips nested in them.
  };

  static constexpr int SKETCH_STEP = 4;

  void playStep(int step) override {
    const Step& row = clearTheWay(step);
    start(row.played);
    playFrom(ANIM_START, row.playedAlone);
    waitFor(row.played);
    waitFor(row.playedAlone);
  }

  void finishStep(int step) override {
    const Step& row = clearTheWay(step);
    finish(row.played);
    finish(row.playedAlone);
  }

  void animStartTaikiCall(int step) override {
    // Works for a step below 1 too, because `furnish` compares the number but never uses it as an
    // index.
    furnish(step);
    if (step == 10) hideClips({painter0MC, strawHat0MC, painter8MC});
  }

  void resetPicture() override {
    showClips(furniture);
    showClips({strawHat0MC, painter0MC});
    playFrom(ANIM_START, {curtain0MC});
    pamel4_1MC.hide();
    for (const Step& row : steps) {
      hideClips(row.played);
      hideClips(row.playedAlone);
    }
  }

  void furnish(int step) {
    showClips(furniture);
    // The sketch can thus be seen before step 4 plays. No row hides it, so it stays until the
    // picture is reset.
    if (step == SKETCH_STEP) pamel4_1MC.show();
  }

  const Step& clearTheWay(int step) {
    const Step& row = steps[step - 1];
    furnish(step);
    hideClips(row.hidden);
    return row;
  }

  const Clips furniture = {child("_leftFurniture0MC"), child("_rightFurniture0MC"),
                           child("_whiteCampus0MC")};
  rt::MovieClip& strawHat0MC = child("_strawHat0MC");
  rt::MovieClip& curtain0MC = child("_curtain0MC");
  rt::MovieClip& pamel4_1MC = child("_pamel4_1MC");
  rt::MovieClip& painter0MC = child("_painter0MC");
  rt::MovieClip& painter1MC = child("_painter1MC");
  rt::MovieClip& painter2MC = child("_painter2MC");
  rt::MovieClip& painter3MC = child("_painter3MC");
  rt::MovieClip& painter4MC = child("_painter4MC");
  rt::MovieClip& painter7MC = child("_painter7MC");
  rt::MovieClip& painter8MC = child("_painter8MC");
  rt::MovieClip& woman8MC = child("_woman8MC");
  // `painter4MC` stays through step 5, whose row hides nothing. Step 6 then swaps it for
  // `painter1MC`, the clip of step 1 used again, and step 7 hides that one in turn.
  const std::array<Step, 10> steps{{
      {{painter0MC}, {painter1MC}, {}},
      {{painter1MC}, {painter2MC}, {}},
      {{painter2MC}, {painter3MC}, {}},
      {{painter3MC}, {painter4MC, child("_pamel4_2MC")}, {}},
      {{}, {child("_pamel5_1MC"), child("_pamel5_2MC")}, {}},
      {{painter4MC}, {child("_pamel6_1MC"), child("_pamel6_2MC")}, {painter1MC}},
      {{painter1MC}, {}, {painter7MC, child("_see7MC")}},
      {{painter7MC}, {}, {painter8MC, woman8MC}},
      {{}, {}, {child("_backgroundPicture9MC")}},
      {{strawHat0MC, painter8MC, woman8MC}, {}, {child("_painter10MC"), child("_woman10MC")}},
  }};
};

const rt::ClipClass<THEME_PAINTER> themeClass;
