#include "themes/THEME_BASE.h"

// A woman plays in a clearing, and the creatures of the wood gather round her one by one.
class THEME_CONCERT final : public PresetTheme {
 public:
  THEME_CONCERT() : PresetTheme("SE_THEME_CONNECT_2") { retire(everyone()); }

 private:
  static constexpr int DOG_STEP = 5;
  static constexpr int FINALE = 10;

  std::string stepSound(int step) const override {
    return step == 1 ? "SE_THEME_CONNECT_1" : THEME_BASE::stepSound(step);
  }

  void playStep(int step) override {
    makeRoomFor(step);
    Clips players = arrivals(step);
    if (step > 1) players.push_back(woman2MC);
    start(players);
    waitFor(players);
  }

  void finishStep(int step) override {
    makeRoomFor(step);
    if (step > 1) playFrom(ANIM_START, {woman2MC});
    // The tail is a clip inside the dog, so it wags on after the dog has stopped.
    if (step == DOG_STEP) run(arrivals(step));
    finish(arrivals(step));
  }

  void animStartTaikiCall(int step) override {
    makeRoomFor(step);
    if (step > 1) standReady({woman2MC});
    if (step == FINALE) standReady(arrivals(step));
  }

  void resetPicture() override { hideClips(everyone()); }

  void makeRoomFor(int step) {
    if (step > 1) woman1MC.hide();
    if (step == FINALE) wolf9MC.hide();
  }

  Clips arrivals(int step) const {
    return step == FINALE ? Clips{wolf10MC, wiledBoy10MC} : Clips{soloArrivals[step - 1]};
  }

  Clips everyone() const {
    Clips clips = soloArrivals;
    clips.insert(clips.end(), {woman2MC, wolf10MC, wiledBoy10MC});
    return clips;
  }

  rt::MovieClip& woman1MC = child("_woman1MC");
  rt::MovieClip& woman2MC = child("_woman2MC");
  rt::MovieClip& wolf9MC = child("_wolf9MC");
  rt::MovieClip& wolf10MC = child("_wolf10MC");
  rt::MovieClip& wiledBoy10MC = child("_wiledBoy10MC");
  // Who comes at each step before the finale.
  const Clips soloArrivals = {
      woman1MC,         child("_bird2MC"), child("_squirrel3MC"), child("_rabbit4MC"),
      child("_dog5MC"), child("_cat6MC"),  child("_deer7MC"),     child("_giraffe8MC"),
      wolf9MC};
};

const rt::ClipClass<THEME_CONCERT> themeClass;
