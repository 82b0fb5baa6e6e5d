#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/MovieClip.h"

class Main;

// A theme's scenery: one picture that moves on by a step for each of the theme's ten boxes. It can
// show the finished state of a step at once, or play the step's clear animation and report its end.
//
// The base keeps the step number, the sound, the wait and the teardown. A scenery says only what
// its clips do, in `playStep`, `finishStep` and `resetPicture`, and registers itself by name:
//
//     const rt::ClipClass<THEME_STAR> themeClass;
class THEME_BASE : public rt::MovieClip {
 public:
  static constexpr int ALL_STEPS = 1000;

  // Makes the scenery of a theme tag such as "STAR". Null when no class bears that name.
  static rt::Ref<THEME_BASE> create(std::string_view themeTag);

  // Counts one frame of the wait, if a clear animation is running.
  virtual void play_loop();
  // Plays the sound and the clear animation of a step. Outside 1..10 no clip is touched.
  void animStartCall(int step);
  // Shows a step in its finished pose. Steps build on those before them.
  void animStartEndCall(int step);
  // Shows the cleared steps that come before `orderNo`.
  virtual void advanceAnimStartEnd(std::string_view themeTag, int orderNo = ALL_STEPS);
  // Goes back to the starting picture and finishes every step up to the last one applied.
  void animAllStart();
  void animAllStop();
  void _remove();

  // Raised when the wait of a clear animation is over, and never lowered.
  bool animEndFlg = false;

 protected:
  using Clips = std::vector<std::reference_wrapper<rt::MovieClip>>;

  explicit THEME_BASE(std::string soundName);

  // `step` is within 1..10 in both. `playStep` also sets the wait, with `waitFor`.
  virtual void playStep(int step) = 0;
  virtual void finishStep(int step) = 0;
  // Hides the steps' clips and shows those of the starting picture.
  virtual void resetPicture() = 0;
  // For a theme in which some step has a sound of its own.
  virtual std::string stepSound(int /*step*/) const { return sound; }

  // The wait is the longest that was ever asked for.
  void changeFrameCntMax(int frames);
  void waitFor(const Clips& clips, int extraFrames = 0);

  static void showClips(const Clips& clips);
  static void hideClips(const Clips& clips);
  // Stops each on "ANIM_START", and every clip nested in it where it stands.
  static void rewind(const Clips& clips);
  // Hides and rewinds: the first state of most steps' clips.
  static void retire(const Clips& clips);
  // The rest all show the clips. These three leave nested clips as they are.
  static void standReady(const Clips& clips);  // Stopped on "ANIM_START".
  static void finish(const Clips& clips);      // Stopped on the last frame.
  static void playFrom(std::string_view label, const Clips& clips);
  // These three also play every nested clip.
  static void run(const Clips& clips);    // From where each stands.
  static void start(const Clips& clips);  // From "ANIM_START".
  static void loop(const Clips& clips);   // From "LOOP_POINT".

  static constexpr std::string_view ANIM_START = "ANIM_START";
  static constexpr std::string_view LOOP_POINT = "LOOP_POINT";

  Main* const main;
  rt::MovieClip& titleMC = child("_titleMC");
  int clearNum = 0;  // The step applied last.

 private:
  enum class Mode { MODE_END, MODE_TAIKI };

  void changeSceneStatus(Mode mode) { statusFlg = mode; }

  const std::string sound;
  Mode statusFlg = Mode::MODE_END;
  int frameCntNum = 0;
  int frameCntMax = 0;
};

// A scenery whose figures take their places for the coming step before its animation starts, so
// that the result popup's frame slides in with the scene ready.
class PresetTheme : public THEME_BASE {
 public:
  void advanceAnimStartEnd(std::string_view themeTag, int orderNo = ALL_STEPS) override;

 protected:
  using THEME_BASE::THEME_BASE;

  // `step` is at most 10 and may be below 1, for which a scenery does only what it does before
  // every step.
  virtual void animStartTaikiCall(int step) = 0;
};
