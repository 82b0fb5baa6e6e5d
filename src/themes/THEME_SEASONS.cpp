/*
 * Plays step 1 and the even steps at once, but puts a scroll before steps 3, 5, 7 and 9. For those
 * `playStep` only notes the step in `seasonMove`, and `play_loop` then shifts the panels frame by
 * frame. When the new panel arrives, `scroll` clears the note, settles the positions and starts
 * the step's clips, and from the next frame the base counts the wait. `finishStep` reaches the
 * same positions without a scroll, through `bringIntoView`.
 */
#include <algorithm>
#include <array>
#include <optional>

#include "app/Main.h"
#include "framework/display/McUtil.h"
#include "themes/THEME_BASE.h"

// A girl walks through the year, lighting stone lanterns. Each of five panels holds two steps, and
// every panel after the first scrolls in before its first step plays.
class THEME_SEASONS final : public THEME_BASE {
 public:
  THEME_SEASONS() : THEME_BASE("SE_THEME_SEASONS") {
    rewind({syozyo1MC});
    for (const Step& step : steps) {
      rewind(step.finished);
      rewind(step.looped);
    }
    retire(latecomers);
    run({tourou1LeftMC});
    // The distances must be read here, before a scroll moves the panels from where they were
    // placed. Panels at 300 and 900 would give 600. Entry 0 stays 0, since spring has no panel
    // before it.
    for (int panel = 1; panel < PANELS; ++panel) {
      moveKankakuLength[panel] = panelAt(panel).x() - panelAt(panel - 1).x();
    }
  }

  // The wait is not counted until the panel has arrived.
  void play_loop() override {
    if (seasonMove) {
      scroll(*seasonMove);
    } else {
      THEME_BASE::play_loop();
    }
  }

 private:
  enum Panel { SPRING, SUMMER, AUTUMN, WINTER, TORII, PANELS };

  static constexpr int SCROLL_SECONDS = 3;
  static constexpr double STEP_ASIDE = 107;  // How far the girl stands back from the gate.
  static constexpr double ROUNDING = 1e-6;   // What the sum of a scroll's moves may fall short by.

  struct Step {
    Clips finished;  // These end on their last frame,
    Clips looped;    // and these go round from "LOOP_POINT".
    Clips replaced;
    const rt::MovieClip* notAwaited = nullptr;
  };

  // Integer division pairs the steps: 3 and 4 both give 1, `SUMMER`, and 9 and 10 both give 4,
  // `TORII`.
  static int panelOf(int step) { return (step - 1) / 2; }
  static bool scrollsIn(int step) { return step > 1 && step % 2 == 1; }
  rt::MovieClip& panelAt(int panel) const { return panels[panel]; }

  void playStep(int step) override {
    // The clips of this step are not started yet; `scroll` does that on arrival.
    if (scrollsIn(step)) {
      startScroll(step);
      return;
    }
    if (step == 1) {
      greet();
      run({tourou1LeftMC});
      standReady({tourou2RightMC});
    }
    if (step == 2) loop({tourou1CenterMC});
    startClips(step);
  }

  void finishStep(int step) override {
    const Step& clips = steps[step - 1];
    hideClips(clips.replaced);
    finish(clips.finished);
    loop(clips.looped);
    if (step == 1) {
      finish({syozyo1MC});
      run({tourou1LeftMC});
    }
    if (scrollsIn(step)) bringIntoView(panelOf(step));
  }

  void resetPicture() override {
    hideClips(latecomers);
    showClips({syozyo1MC, sakura0_1MC});
    run({tourou1LeftMC});
  }

  void greet() {
    start({syozyo1MC});
    waitFor({syozyo1MC});
  }

  void startClips(int step) {
    const Step& clips = steps[step - 1];
    hideClips(clips.replaced);
    // While a step plays, both groups start from "ANIM_START". The split between them matters to
    // `finishStep`, which stops one and loops the other.
    for (const Clips* group : {&clips.finished, &clips.looped}) {
      start(*group);
      for (rt::MovieClip& clip : *group) {
        // The lists hold references, so comparing addresses tells whether this is the very clip to
        // leave out.
        if (&clip != clips.notAwaited) waitFor({clip});
      }
    }
  }

  void startScroll(int step) {
    syozyo1MC.hide();
    start({syozyoWalkMC});
    seasonMove = step;
    const int incoming = panelOf(step);
    // At 30 frames a second this is 90 frames, so a distance of 450 is covered at 5 a frame.
    const int frames = main->fps * SCROLL_SECONDS;
    panelAt(incoming).setX(moveKankakuLength[incoming]);
    seasonsMoveSpeed = moveKankakuLength[incoming] / frames;
    syozyoMoveSpeed = incoming == TORII ? STEP_ASIDE / frames : 0;
  }

  void scroll(int step) {
    const int incoming = panelOf(step);
    // The panel two back moves along because it is hidden only on arrival. For `AUTUMN` the range
    // is 0 to 3, for `WINTER` 1 to 3 and for `TORII` 2 to 4. The gate's panel thus stays put until
    // its own scroll, when `startScroll` has placed it at the right distance.
    const int first = std::max<int>(incoming - 2, SPRING);
    const int last = std::max<int>(incoming, WINTER);
    for (int panel = first; panel <= last; ++panel) {
      panelAt(panel).setX(panelAt(panel).x() - seasonsMoveSpeed);
    }
    syozyoWalkMC.setX(syozyoWalkMC.x() - syozyoMoveSpeed);
    if (panelAt(incoming).x() > ROUNDING) return;

    // `step` was passed by value, so it is still valid after this. Clearing it lets the next
    // `play_loop` count the wait.
    seasonMove.reset();
    if (incoming >= AUTUMN) panelAt(incoming - 2).setX(0);
    // Sets exact positions, so that rounding left over from the many small moves does not carry
    // into the next scroll.
    bringIntoView(incoming);
    syozyoWalkMC.hide();
    McUtil::stopAllClips(syozyoWalkMC);
    greet();
    startClips(step);
  }

  void bringIntoView(int panel) {
    if (panel >= AUTUMN) panelAt(panel - 2).hide();
    // Callers pass `SUMMER` or later, so there is a panel before this one. It is parked one
    // distance to the left.
    panelAt(panel - 1).setX(-moveKankakuLength[panel]);
    panelAt(panel).setX(0);
    panelAt(panel).show();
    // The walking girl drifted this far during the scroll, but the standing one did not. Both are
    // set outright, so the end state agrees even when no scroll was played.
    if (panel == TORII) {
      syozyo1MC.setX(-STEP_ASIDE);
      syozyoWalkMC.setX(-STEP_ASIDE);
    }
  }

  rt::MovieClip& springMC = child("_springMC");
  rt::MovieClip& summerMC = child("_summerMC");
  rt::MovieClip& autumnMC = child("_autumnMC");
  rt::MovieClip& winterMC = child("_winterMC");
  rt::MovieClip& toriiMC = child("_toriiMC");
  rt::MovieClip& syozyo1MC = child("_syozyo1MC");
  rt::MovieClip& syozyoWalkMC = child("_syozyoWalkMC");

  // Lanterns and plants are children of their panel and travel with it, while both girls belong to
  // the scenery itself and do not.
  rt::MovieClip& tourou1LeftMC = springMC.child("_tourou1LeftMC");
  rt::MovieClip& tourou1CenterMC = springMC.child("_tourou1CenterMC");
  rt::MovieClip& tourou2RightMC = springMC.child("_tourou2RightMC");
  rt::MovieClip& sakura0_1MC = springMC.child("_sakura0_1MC");
  rt::MovieClip& sakura1_2MC = springMC.child("_sakura1_2MC");
  rt::MovieClip& hotaru3TantoMC = summerMC.child("_hotaru3TantoMC");
  rt::MovieClip& momizi4_5MC = autumnMC.child("_momizi4_5MC");
  rt::MovieClip& momizi5_6MC = autumnMC.child("_momizi5_6MC");
  rt::MovieClip& rakuyo6MC = autumnMC.child("_rakuyo6MC");
  rt::MovieClip& snow7MC = winterMC.child("_snow7MC");
  rt::MovieClip& tourouTopSnowCenter7MC = winterMC.child("_tourouTopSnowCenter7MC");
  rt::MovieClip& fuzi9_10MC = toriiMC.child("_fuzi9_10MC");

  // The order must match `Panel`, whose values index this list.
  const Clips panels = {springMC, summerMC, autumnMC, winterMC, toriiMC};
  // The other clips stand in the picture from the start, unlit or empty.
  const Clips latecomers = {sakura1_2MC, syozyoWalkMC, hotaru3TantoMC, momizi5_6MC,
                            rakuyo6MC,   snow7MC,      fuzi9_10MC};
  const std::array<Step, 10> steps = {{
      {.finished = {sakura0_1MC}, .looped = {tourou1CenterMC}},
      {.finished = {sakura1_2MC}, .looped = {tourou2RightMC}, .replaced = {sakura0_1MC}},
      {.finished = {hotaru3TantoMC}, .looped = {summerMC.child("_tourou3CenterMC")}},
      {.finished = {summerMC.child("_tyotin4MC")}, .looped = {summerMC.child("_tourou4RightMC")}},
      {.finished = {momizi4_5MC}, .looped = {autumnMC.child("_tourou5CenterMC")}},
      {.finished = {momizi5_6MC},
       .looped = {autumnMC.child("_tourou6RightMC"), rakuyo6MC},
       .replaced = {momizi4_5MC},
       .notAwaited = &rakuyo6MC},
      {.finished = {tourouTopSnowCenter7MC},
       .looped = {winterMC.child("_tourou7CenterMC"), snow7MC},
       .notAwaited = &tourouTopSnowCenter7MC},
      {.finished = {winterMC.child("_tourouTopSnowRight8MC"), winterMC.child("_winterTree7_8MC")},
       .looped = {winterMC.child("_tourou8RightMC")}},
      {.finished = {toriiMC.child("_torii8_9MC")}, .looped = {toriiMC.child("_tourou9LeftMC")}},
      {.finished = {fuzi9_10MC, toriiMC.child("_maskMan10MC")},
       .looped = {toriiMC.child("_tourou10RightMC")}},
  }};

  std::array<double, PANELS> moveKankakuLength{};  // From the panel before, as placed.
  std::optional<int> seasonMove;                   // The step whose scroll is running.
  double seasonsMoveSpeed = 0;
  double syozyoMoveSpeed = 0;
};

const rt::ClipClass<THEME_SEASONS> themeClass;
