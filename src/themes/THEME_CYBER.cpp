#include "framework/display/McUtil.h"
#include "themes/THEME_BASE.h"

// A girl and the guide of a sleeping town light its neon signs one by one, and leave it together.
class THEME_CYBER final : public THEME_BASE {
 public:
  THEME_CYBER() : THEME_BASE("SE_THEME_CYBER") {
    for (const Clips* group : {&guide, &signBoards, &farewells}) retire(*group);
  }

 private:
  // A jump runs only the script of the frame on which it lands, so an end state calls at these.
  static constexpr std::string_view VISIBLE_LAST_POINT = "VISIBLE_LAST_POINT";
  static constexpr std::string_view LIGHT_START_POINT = "LIGHT_START_POINT";

  rt::MovieClip& signBoardOf(int step) const { return signBoards[step - 2]; }

  void playStep(int step) override {
    showClips({human0MC, pc0MC});
    play(step == 1 ? guide : Clips{signBoardOf(step)});
    if (step == 10) {
      dismissFigures();
      play(farewells);
    }
  }

  void finishStep(int step) override {
    showClips({human0MC, pc0MC});
    if (step == 1) {
      finishLit(faceSignBoard1MC);
      finishLit(faceSignBoardReflection1MC);
      loop({face1MC});
    } else if (step == 2) {
      finish({signBoardOf(step)});
    } else if (step < 10) {
      finishLit(signBoardOf(step));
    } else {
      dismissFigures();
      hideClips(farewells);
      rt::MovieClip& gate = signBoardOf(step);
      gate.gotoAndStop(VISIBLE_LAST_POINT);
      gate.gotoAndStop(LIGHT_START_POINT);
      finish({gate});
    }
  }

  void resetPicture() override {
    showClips({human0MC, pc0MC});
    for (const Clips* group : {&guide, &signBoards, &farewells}) hideClips(*group);
  }

  void play(const Clips& clips) {
    start(clips);
    waitFor(clips);
  }

  static void finishLit(rt::MovieClip& board) {
    board.gotoAndStop(VISIBLE_LAST_POINT);
    finish({board});
  }

  void dismissFigures() {
    human0MC.hide();
    hideClips(guide);
    McUtil::stopAllClips(face1MC);
  }

  rt::MovieClip& human0MC = child("_human0MC");
  rt::MovieClip& pc0MC = child("_pc0MC");
  rt::MovieClip& faceSignBoard1MC = child("_faceSignBoard1MC");
  rt::MovieClip& faceSignBoardReflection1MC = child("_faceSignBoardReflection1MC");
  rt::MovieClip& face1MC = child("_face1MC");

  const Clips guide = {faceSignBoard1MC, faceSignBoardReflection1MC, face1MC};
  const Clips signBoards = {
      child("_signBoard2MC"), child("_signBoard3MC"), child("_signBoard4MC"),
      child("_signBoard5MC"), child("_signBoard6MC"), child("_signBoard7MC"),
      child("_signBoard8MC"), child("_signBoard9MC"), child("_signBoard10MC")};
  // These stand in for the girl and the guide while they vanish.
  const Clips farewells = {child("_human10MC"), child("_face10MC"), child("_faceSignBoard10MC"),
                           child("_faceSignBoardReflection10MC")};
};

const rt::ClipClass<THEME_CYBER> themeClass;
