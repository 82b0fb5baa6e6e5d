#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"

namespace {

// A vending machine's lever, whose five notches are the vowels. Letting it go enters a notch, and
// the entries must be the vowels of the names on four wrappers.
class BOX_STORE_STICK final : public BOX_BASE {
 public:
  BOX_STORE_STICK() {
    hideAll(MOVE_AREA_ARR);
    clickManager.addEventListenerDown(*this, latching(touchFlg, GAMEN_DOWN, touchPoint));
    clickManager.addEventListenerMove(*this, latching(touchFlg, GAMEN_MOVE, movePoint));
    clickManager.addEventListenerUP(*this, latching(touchFlg, GAMEN_UP));
    clickManager.addEventListenerOut(*this, latching(touchFlg, GAMEN_UP));
  }

  void play_loop() override {
    const int phase = take(touchFlg);
    if (phase == GAMEN_DOWN && leverMC.hitTestBounds(touchPoint)) {
      placeLever(touchPoint);
    } else if (phase == GAMEN_MOVE && catchLeverFlg) {
      placeLever(movePoint);
    } else if (phase == GAMEN_UP && catchLeverFlg) {
      enter(*std::exchange(catchLeverFlg, std::nullopt));
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int CORRECT_LAMP_MAX = 4;
  static constexpr int MOVE_AREA_MAX = 5;

  void placeLever(rt::Point onStage) {
    const auto position = firstHit(MOVE_AREA_ARR, onStage);
    if (!position) return;
    leverMC.setY(MOVE_AREA_ARR[*position].y());
    if (catchLeverFlg && catchLeverFlg != position) playSE("SE_SWITCH_UP");
    catchLeverFlg = position;
  }

  void enter(int position) {
    if (openStartFlg) return;  // A touch may have been on its way when the input was switched off.
    if (position != ANS_POS_ARR[inputNum + 1]) {
      playSE("SE_FAILURE");
      boxResetProcess();
      return;
    }
    ++inputNum;
    playSE("SE_SMALL_ANS");
    // Each wrapper ends on an outer notch.
    if (position == 1 || position == MOVE_AREA_MAX) CORRECT_LAMP_ARR[++lampNum].show();
    if (lampNum == CORRECT_LAMP_MAX) solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    hideAll(CORRECT_LAMP_ARR);
    catchLeverFlg.reset();
    inputNum = 0;
    lampNum = 0;
    leverMC.setY(MOVE_AREA_ARR[1].y());
  }

  const Numbered<int> ANS_POS_ARR{4, 5, 1, 3, 5, 4, 3, 2, 1};
  const Clips CORRECT_LAMP_ARR = arts("_correctLamp{}MC", CORRECT_LAMP_MAX);
  const Clips MOVE_AREA_ARR = arts("_moveArea{}MC", MOVE_AREA_MAX);
  rt::MovieClip& leverMC = art("_leverMC");

  std::optional<int> catchLeverFlg;  // The lever's position while it is held.
  int inputNum = 0;
  int lampNum = 0;
};

const rt::ClipClass<BOX_STORE_STICK> boxClass;

}  // namespace
