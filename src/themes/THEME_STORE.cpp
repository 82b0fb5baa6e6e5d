#include "themes/THEME_BASE.h"

// A day in front of a penny-sweet shop. Each step's visitors take the place of those before.
class THEME_STORE final : public PresetTheme {
 public:
  THEME_STORE() : PresetTheme("SE_THEME_STORE") {
    retire({tapestry0MC});
    retire(figures);
  }

 private:
  static constexpr int MEMORY_STEP = 9;

  std::string stepSound(int step) const override {
    return step == MEMORY_STEP ? "SE_THEME_STORE_ECHO" : THEME_BASE::stepSound(step);
  }

  void playStep(int step) override {
    const Clips figure = turnTo(step);
    start(figure);
    waitFor(figure);
  }

  void finishStep(int step) override { finish(turnTo(step)); }

  void animStartTaikiCall(int step) override {
    if (step >= 1) standReady(turnTo(step));
  }

  void resetPicture() override {
    start({tapestry0MC});
    hideClips(figures);
  }

  // Sends the previous figure away and gives this step's.
  Clips turnTo(int step) {
    if (step > 1) hideClips({figures[step - 2]});
    return {figures[step - 1]};
  }

  rt::MovieClip& tapestry0MC = child("_tapestry0MC");
  const Clips figures = {child("_grandmother1MC"), child("_children2MC"),    child("_students3MC"),
                         child("_girl4MC"),        child("_afterSchool5MC"), child("_club6MC"),
                         child("_siblings7MC"),    child("_officeWoker8MC"), child("_shozyo9MC"),
                         child("_cat10MC")};
};

const rt::ClipClass<THEME_STORE> themeClass;
