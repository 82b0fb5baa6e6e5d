#include "stages/BOX_BASE.h"

namespace {

// A beckoning cat whose paws wave the six turns of a path. A wave is judged when it has ended.
class BOX_CONCERT_MANEKI final : public BOX_BASE {
 public:
  BOX_CONCERT_MANEKI() {
    restArms();
    latchTaps(ARM_ARR);
  }

  void play_loop() override {
    const int tapped = take(buttonFlg);
    if (takesTaps()) judgeWaves();
    if (takesTaps() && tapped != 0) wave(tapped);
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int ARM_MAX = 2;

  bool takesTaps() const {
    return statusFlg != STATUS_END && !openStartFlg && !ARM_ARR[1].isPlaying() &&
           !ARM_ARR[2].isPlaying();
  }

  // Every earlier wave has been judged already.
  void judgeWaves() {
    const int pushNum = PUSH_ARM_NO_ARR.size();
    if (pushNum == 0) return;
    if (PUSH_ARM_NO_ARR[pushNum] != ANS_ARM_NO_ARR[pushNum]) {
      boxResetProcess();
    } else if (pushNum == ANS_ARM_NO_ARR.size()) {
      solved();
    }
  }

  void wave(int arm) {
    playFrom(ARM_ARR[arm]);
    playSE("SE_SROT");
    PUSH_ARM_NO_ARR.add(arm);
  }

  void restArms() {
    for (rt::MovieClip& arm : ARM_ARR) holdAt(arm);
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    hideAll(ARM_ARR);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    PUSH_ARM_NO_ARR.clear();
    restArms();
  }

  const Numbered<int> ANS_ARM_NO_ARR{2, 1, 2, 2, 1, 2};
  const Clips ARM_ARR = numbered("_arm{}MC", ARM_MAX);

  Numbered<int> PUSH_ARM_NO_ARR;
};

const rt::ClipClass<BOX_CONCERT_MANEKI> boxClass;

}  // namespace
