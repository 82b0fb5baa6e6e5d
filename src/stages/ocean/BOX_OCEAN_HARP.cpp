#include <string>

#include "stages/BOX_BASE.h"
#include "stages/families/Sequence.h"

namespace {

// A harp of four strings, and a flying fish whose leap is the tune. Each note has to die away
// before the next can be plucked.
class BOX_OCEAN_HARP final : public BOX_BASE {
 public:
  BOX_OCEAN_HARP() {
    silence();
    latchPresses(numbered("_string{}HitAreaMC", STRING_MAX));
  }

  void play_loop() override {
    const int string = take(buttonFlg);
    // A reset order and the opening wait for the note as well.
    if (isRinging()) return;
    if (string != 0) pluck(string);
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STRING_MAX = 4;

  // Both clips stop and hide themselves at their ends.
  void pluck(int no) {
    for (rt::MovieClip* clip : {&STRING_ANIM_ARR[no], &TONE_ANIM_ARR[no]}) {
      clip->show();
      playFrom(*clip);
    }
    playSE("SE_HARP_" + std::to_string(no));
    clearCheck(no);
  }

  void clearCheck(int no) {
    const Sequence::Entry entry = tune.enter(no);
    if (entry == Sequence::Entry::Wrong) incorrectAnserBoxResetProcess();
    if (entry == Sequence::Entry::Last) solved();
  }

  bool isRinging() const {
    for (int no : STRING_ANIM_ARR.numbers()) {
      if (STRING_ANIM_ARR[no].isPlaying() || TONE_ANIM_ARR[no].isPlaying()) return true;
    }
    return false;
  }

  void silence() {
    for (const Clips* clips : {&STRING_ANIM_ARR, &TONE_ANIM_ARR}) {
      hideAll(*clips);
      for (rt::MovieClip& clip : *clips) holdAt(clip);
    }
  }

  // The wrong note rings on to its end.
  void incorrectAnserBoxResetProcess() {
    BOX_BASE::boxResetProcess();
    tune.clear();
  }

  void boxResetProcess() override {
    incorrectAnserBoxResetProcess();
    silence();
  }

  const Numbered<int> ANSER_ORDER_ARR{1, 2, 3, 4, 3, 2, 1};
  const Clips STRING_ANIM_ARR = arts("_string{}AnimMC", STRING_MAX);
  const Clips TONE_ANIM_ARR = arts("_tone{}AnimMC", STRING_MAX);

  Sequence tune{ANSER_ORDER_ARR};
};

const rt::ClipClass<BOX_OCEAN_HARP> boxClass;

}  // namespace
