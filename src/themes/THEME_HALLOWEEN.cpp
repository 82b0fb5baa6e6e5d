/*
 * Builds each step from a table row plus one clock, and swaps them in for what the step before
 * left behind. `changeCast` does the swap for both the animation and the end state, and returns
 * the clips that the one starts and the other stops on their last frames. The witch is set in
 * place earlier, before the step plays. Step 10 ends differently: its cast and the party vanish,
 * leaving a background and a looping ornament.
 */
#include <array>

#include "framework/display/McUtil.h"
#include "themes/THEME_BASE.h"

// A little witch conjures a party, an hour to a step, for a guest who can stay only until midnight.
class THEME_HALLOWEEN final : public PresetTheme {
 public:
  THEME_HALLOWEEN() : PresetTheme("SE_THEME_HALLOWEEN_47") {
    for (const Step& step : steps) retire(step.clips);
    retire(clocks);
    retire({ornament10MC});
    hideClips({boy8MC, boy9MC});
    // `boy9MC` is in no row's `clips`, so the loop above does not stop it. Step 9 sets it going
    // with `run`.
    McUtil::stopAllClips(boy9MC);
  }

 private:
  struct Step {
    Clips clips;  // Beside these, every step has a clock that replaces the one before.
    Clips replaced;
  };

  std::string stepSound(int step) const override {
    return step == 7 ? "SE_THEME_HALLOWEEN_29" : PresetTheme::stepSound(step);
  }

  void playStep(int step) override {
    const Clips clips = changeCast(step);
    start(clips);
    waitFor(clips);
    if (step == 9) waitFor({witch8MC});
    if (step == 10) {
      start({ornament10MC});
      waitFor({ornament10MC});
    }
  }

  void finishStep(int step) override {
    const Clips clips = changeCast(step);
    // `run` also plays the clips nested in the bat, and `finish` leaves those alone. The bat
    // itself therefore rests on its last frame while its inner clips move on, which needs this
    // order.
    if (step == 5) run({bat5MC});
    if (step < 10) {
      finish(clips);
      return;
    }
    // `haikei10MC` is among these clips, so it must be hidden with them first and shown again by
    // `finish` below.
    hideClips(clips);
    hideClips(party);
    finish({haikei10MC});
    playFrom(LOOP_POINT, {ornament10MC});
  }

  void animStartTaikiCall(int step) override {
    if (step <= 1) return;
    // The old and new witch can be the same clip: for step 3 both are `witch1MC`, and for step 9
    // both are `witch8MC`. Hiding has to come first, or she would be gone after being made ready.
    witchOf(step - 1).hide();
    standReady({witchOf(step)});
    if (step == 8) {
      boy7MC.hide();
      boy8MC.show();
    }
    if (step == 9) {
      boy8MC.hide();
      run({boy9MC});
    }
  }

  void resetPicture() override {
    for (const Step& step : steps) hideClips(step.clips);
    hideClips(clocks);
    hideClips({boy8MC, boy9MC, ornament10MC});
  }

  // What a step's animation and its end state share. Returns the clips that they treat differently.
  Clips changeCast(int step) {
    hideClips(steps[step - 1].replaced);
    // Clocks are indexed from 0: step 7 hides `clocks[5]`, which is `_clock6MC`, and further down
    // adds `clocks[6]`, which is `_clock7MC`.
    if (step > 1) hideClips({clocks[step - 2]});
    if (step == 8) boy8MC.show();
    if (step == 9) {
      witch8MC.show();
      rewind({witch8MC});
      run({boy9MC});
    }
    Clips clips = steps[step - 1].clips;
    clips.push_back(clocks[step - 1]);
    return clips;
  }

  rt::MovieClip& witchOf(int step) const {
    // The row of step 9 begins with the monster, so taking its first clip would give the wrong
    // figure.
    if (step == 9) return witch8MC;
    return steps[step - 1].clips.front();
  }

  rt::MovieClip& witch1MC = child("_witch1MC");
  rt::MovieClip& haikei1MC = child("_haikei1MC");
  rt::MovieClip& pumpkin2MC = child("_pumpkin2MC");
  rt::MovieClip& tree3MC = child("_tree3MC");
  rt::MovieClip& ornament4MC = child("_ornament4MC");
  rt::MovieClip& house5MC = child("_house5MC");
  rt::MovieClip& bat5MC = child("_bat5MC");
  rt::MovieClip& witch6MC = child("_witch6MC");
  rt::MovieClip& boy6MC = child("_boy6MC");
  rt::MovieClip& witch7MC = child("_witch7MC");
  rt::MovieClip& table7MC = child("_table7MC");
  rt::MovieClip& chair7MC = child("_chair7MC");
  rt::MovieClip& boy7MC = child("_boy7MC");
  rt::MovieClip& witch8MC = child("_witch8MC");
  rt::MovieClip& sweetsSet8MC = child("_sweetsSet8MC");
  rt::MovieClip& boy8MC = child("_boy8MC");
  rt::MovieClip& boy9MC = child("_boy9MC");
  rt::MovieClip& monster9MC = child("_monster9MC");
  rt::MovieClip& haikei10MC = child("_haikei10MC");
  rt::MovieClip& ornament10MC = child("_ornament10MC");

  const Clips clocks = {child("_clock1MC"), child("_clock2MC"), child("_clock3MC"),
                        child("_clock4MC"), child("_clock5MC"), child("_clock6MC"),
                        child("_clock7MC"), child("_clock8MC"), child("_clock9MC"),
                        child("_clock10MC")};
  // The witch comes first in every step in which she moves.
  const std::array<Step, 10> steps = {{
      {.clips = {witch1MC, haikei1MC, child("_fence1MC")},
       .replaced = {child("_witch0MC"), child("_haikei0MC")}},
      {.clips = {witch1MC, pumpkin2MC}},
      {.clips = {witch1MC, tree3MC}},
      {.clips = {witch1MC, ornament4MC}},
      {.clips = {witch1MC, house5MC, bat5MC}},
      {.clips = {witch6MC, boy6MC}, .replaced = {witch1MC}},
      {.clips = {witch7MC, table7MC, chair7MC, boy7MC}, .replaced = {witch6MC, boy6MC}},
      {.clips = {witch8MC, sweetsSet8MC}, .replaced = {witch7MC, boy7MC}},
      {.clips = {monster9MC}, .replaced = {boy8MC}},
      {.clips = {child("_witch10MC"), child("_boy10MC"), child("_darkness10MC"), haikei10MC},
       .replaced = {witch8MC, boy9MC}},
  }};
  // All that midnight takes away. The last animation only covers it with the new background.
  const Clips party = {haikei1MC, pumpkin2MC, tree3MC,      ornament4MC, house5MC,
                       table7MC,  chair7MC,   sweetsSet8MC, monster9MC};
};

// A const at namespace scope has internal linkage in C++, so other theme sources can use the same
// name without a clash.
const rt::ClipClass<THEME_HALLOWEEN> themeClass;
