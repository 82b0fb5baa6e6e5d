/*
 * Brings down one treasure in each of steps 1 to 9 and swaps the one before it for a still
 * picture, so that the stills pile up as the steps go on. `putAwayTreasureBefore` makes that swap
 * for the set-up, the animation and the end state alike. One mermaid clip is replayed for all nine
 * treasures, and step 10 replaces her and brings in the figures of the ending.
 */
#include "themes/THEME_BASE.h"

// A mermaid gathers the gifts that sink from a boat, until their sender comes down himself.
class THEME_OCEAN final : public PresetTheme {
 public:
  THEME_OCEAN() : PresetTheme("SE_THEME_OCEAN") {
    start({haikeiAnimMC});
    retire(treasures);
    hideClips(stills);
    retire({mermaid1MC, bubble1MC, ouzi10MC, mermaid10MC, bubble10MC});
    // Retiring `ouzi10MC` stops this inner clip but does not move it to its start.
    rewind({ouziMC});
  }

 private:
  static constexpr int BEAR_STEP = 3;
  static constexpr int PAINTING_STEP = 5;
  static constexpr int PRINCE_STEP = 10;

  void playStep(int step) override {
    mermaid0MC.hide();
    if (step > 1) rewind({treasures[step - 2]});
    putAwayTreasureBefore(step);
    // Step 10 must return before the lookup below, because there are nine treasures and
    // `treasures[9]` would be past the end.
    if (step == PRINCE_STEP) {
      mermaid1MC.hide();
      playFrom(ANIM_START, {ouzi10MC, ouziMC, mermaid10MC, bubble10MC});
      waitFor({mermaid10MC, ouzi10MC});
      return;
    }
    rt::MovieClip& treasure = treasures[step - 1];
    playFrom(ANIM_START, {treasure, mermaid1MC, bubble1MC});
    if (step == BEAR_STEP) playFrom(LOOP_POINT, {kumaLightMC});
    waitFor({mermaid1MC, treasure});
  }

  void finishStep(int step) override {
    putAwayTreasureBefore(step);
    if (step == PRINCE_STEP) {
      mermaid1MC.hide();
      finish({ouzi10MC, mermaid10MC});
      playFrom(LOOP_POINT, {ouziMC});
    } else if (step == PAINTING_STEP) {
      finish({treasures[step - 1]});
    } else {
      playFrom(LOOP_POINT, {treasures[step - 1]});
    }
    if (step == BEAR_STEP) playFrom(LOOP_POINT, {kumaLightMC});
    // Later steps up to 9 need not pose the mermaid again, since they are finished on top of step
    // 1.
    if (step == 1) {
      mermaid0MC.hide();
      finish({mermaid1MC});
    }
  }

  void animStartTaikiCall(int step) override {
    hideClips({mermaid0MC, mermaid1MC});
    standReady({step == PRINCE_STEP ? mermaid10MC : mermaid1MC});
    putAwayTreasureBefore(step);
  }

  void resetPicture() override {
    mermaid0MC.show();
    start({haikeiAnimMC});
    hideClips(treasures);
    hideClips(stills);
    hideClips({mermaid1MC, bubble1MC, ouzi10MC, mermaid10MC, bubble10MC});
  }

  // Only the newest treasure moves: the one before it gives way to its still picture.
  void putAwayTreasureBefore(int step) {
    if (step <= 1) return;
    rt::MovieClip& treasure = treasures[step - 2];
    treasure.hide();
    treasure.stop();
    // The light has a timeline of its own inside the bear, so stopping the bear does not stop it.
    if (step == BEAR_STEP + 1) kumaLightMC.stop();
    // Step 4 hides `treasures[2]`, `_kuma3MC`, and shows `stills[2]`, `_kuma4MC`. Step 10 would
    // ask for `stills[8]`, but the list ends at index 7.
    if (step != PRINCE_STEP) showClips({stills[step - 2]});
  }

  rt::MovieClip& haikeiAnimMC = child("_haikeiAnimMC");
  rt::MovieClip& mermaid0MC = child("_mermaid0MC");
  rt::MovieClip& mermaid1MC = child("_mermaid1MC");
  rt::MovieClip& bubble1MC = child("_bubble1MC");
  rt::MovieClip& kumaLightMC = child("_kuma3MC._kumaMC._lightMC");
  rt::MovieClip& ouzi10MC = child("_ouzi10MC");
  rt::MovieClip& ouziMC = child("_ouzi10MC._ouziMC");
  rt::MovieClip& mermaid10MC = child("_mermaid10MC");
  rt::MovieClip& bubble10MC = child("_bubble10MC");
  const Clips treasures = {child("_kinka1MC"),   child("_kudamono2MC"), child("_kuma3MC"),
                           child("_rantan4MC"),  child("_kaiga5MC"),    child("_harp6MC"),
                           child("_message7MC"), child("_rose8MC"),     child("_tiara9MC")};
  // The tiara needs none, since the mermaid puts it on.
  const Clips stills = {child("_kinka2MC"),   child("_kudamono3MC"), child("_kuma4MC"),
                        child("_rantan5MC"),  child("_kaiga6MC"),    child("_harp7MC"),
                        child("_message8MC"), child("_rose9MC")};
};

const rt::ClipClass<THEME_OCEAN> themeClass;
