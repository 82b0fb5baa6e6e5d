#include <array>

#include "themes/THEME_BASE.h"

// One life in ten scenes on the same hill. Each scene takes the place of the one before.
class THEME_LIFE final : public PresetTheme {
 public:
  THEME_LIFE() : PresetTheme("SE_THEME_LIFE") {
    for (const Clips& scene : scenes) retire(scene);
  }

 private:
  void playStep(int step) override {
    const Clips& scene = turnTo(step);
    start(scene);
    waitFor(scene);
  }

  void finishStep(int step) override { finish(turnTo(step)); }

  // The hill stays empty until the first scene begins.
  void animStartTaikiCall(int step) override {
    if (step > 1) standReady(turnTo(step));
  }

  void resetPicture() override {
    for (const Clips& scene : scenes) hideClips(scene);
  }

  // Hides the scene before a step, and returns the step's own.
  const Clips& turnTo(int step) {
    if (step > 1) hideClips(scenes[step - 2]);
    return scenes[step - 1];
  }

  const std::array<Clips, 10> scenes = {
      Clips{child("_family1MC")},
      Clips{child("_family2MC")},
      Clips{child("_fatherHero3MC"), child("_mother3MC")},
      Clips{child("_parents4MC"), child("_heroGirlFriend4MC")},
      Clips{child("_parents5MC"), child("_heroGirlFriend5MC")},
      Clips{child("_family6MC")},
      Clips{child("_bereavedFamily7MC")},
      Clips{child("_family8MC")},
      Clips{child("_heroGirlFriendGrandChild9MC"), child("_daughter9MC")},
      Clips{child("_heroGirlFriend10MC")}};
};

const rt::ClipClass<THEME_LIFE> themeClass;
