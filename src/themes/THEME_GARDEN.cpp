/*
 * Runs the ten steps from a table whose rows say which clips leave, which play and which merely
 * appear. Playing and finishing a step, and setting up steps 9 and 10 beforehand, all go through
 * `setScene`, which hides and shows clips and returns the row to animate. A row may be applied
 * twice, by the set-up and then by the animation, so repeating it must not change the picture.
 */
#include <array>

#include "themes/THEME_BASE.h"

// A girl new to town plants a bare garden, and lays a table in it for a friend she has yet to meet.
class THEME_GARDEN final : public PresetTheme {
 public:
  THEME_GARDEN() : PresetTheme("SE_THEME_GARDEN") {
    for (const Step& row : steps) retire(row.played);
    hideClips({bird9MC, child10MC});
    // Retiring `heart10MC` only stops this nested clip where it stands, so it is sent to its start
    // by name.
    heartMC.gotoAndStop(ANIM_START);
  }

 private:
  struct Step {
    Clips hidden;
    Clips played;
    Clips shown;  // These keep their own time.
  };

  static constexpr int LETTER_STEP = 9;
  static constexpr int FRIEND_STEP = 10;

  void playStep(int step) override {
    const Step& row = setScene(step);
    // `start` plays nested clips from where they stand, so the inner heart must be put at its
    // beginning first.
    if (step == FRIEND_STEP) heartMC.gotoAndPlay(ANIM_START);
    start(row.played);
    waitFor(row.played);
  }

  void finishStep(int step) override {
    const Step& row = setScene(step);
    if (step == FRIEND_STEP) {
      finish({flower10MC});
      playFrom(ANIM_START, {heart10MC, heartMC, bird10MC});
    } else {
      finish(row.played);
    }
  }

  void animStartTaikiCall(int step) override {
    // This also keeps a step below 1 away from the table, which `setScene` reads at `step - 1`.
    if (step < LETTER_STEP) return;
    const Step& row = setScene(step);
    if (step == LETTER_STEP) standReady(row.played);
    if (step == FRIEND_STEP) bird10MC.show();
  }

  void resetPicture() override {
    for (const Step& row : steps) {
      hideClips(row.played);
      hideClips(row.shown);
    }
  }

  // All of a step but the clips that it plays.
  const Step& setScene(int step) {
    const Step& row = steps[step - 1];
    hideClips(row.hidden);
    showClips(row.shown);
    if (step >= LETTER_STEP) finish({tableware8MC});
    return row;
  }

  rt::MovieClip& child2MC = child("_child2MC");
  rt::MovieClip& child3MC = child("_child3MC");
  rt::MovieClip& child4MC = child("_child4MC");
  rt::MovieClip& child5_1MC = child("_child5_1MC");
  rt::MovieClip& child5_2MC = child("_child5_2MC");
  rt::MovieClip& child6MC = child("_child6MC");
  rt::MovieClip& child7MC = child("_child7MC");
  rt::MovieClip& child8MC = child("_child8MC");
  rt::MovieClip& child9MC = child("_child9MC");
  rt::MovieClip& child10MC = child("_child10MC");
  rt::MovieClip& tableware8MC = child("_tableware8MC");
  rt::MovieClip& bird9MC = child("_bird9MC");
  rt::MovieClip& bird10MC = child("_bird10MC");
  rt::MovieClip& flower10MC = child("_flower10MC");
  rt::MovieClip& heart10MC = child("_heart10MC");
  // Found through `heart10MC`, so it must be declared after it: members are initialised in order
  // of declaration.
  rt::MovieClip& heartMC = heart10MC.child("_heartMC");
  // Step 6 reads row 5: the two child5 clips go, but `_plant5MC` stays, since no later row hides
  // it.
  const std::array<Step, 10> steps{{
      {{}, {child("_house1MC")}, {}},
      {{}, {child2MC, child("_plant2_1MC"), child("_plant2_2MC")}, {}},
      {{child2MC}, {child3MC, child("_plant3_1MC"), child("_plant3_2MC")}, {}},
      {{child3MC}, {child4MC, child("_plant4MC")}, {}},
      {{child4MC}, {child5_1MC, child5_2MC, child("_plant5MC")}, {}},
      {{child5_1MC, child5_2MC},
       {child6MC, child("_furniture6_1MC"), child("_furniture6_2MC")},
       {}},
      {{child6MC}, {child7MC, child("_mushroom7MC")}, {}},
      {{child7MC}, {child8MC, child("_chameleon8MC"), tableware8MC}, {}},
      {{child8MC}, {child9MC}, {bird9MC}},
      {{child9MC, bird9MC}, {heart10MC, flower10MC, bird10MC}, {child10MC}},
  }};
};

const rt::ClipClass<THEME_GARDEN> themeClass;
