#include <algorithm>
#include <array>

#include "stages/BOX_BASE.h"

namespace {

// Four catching rings on lines. A press hauls one up by a stop, and from the top it drops back.
class BOX_OCEAN_ROPE final : public BOX_BASE {
 public:
  BOX_OCEAN_ROPE() { latchPushes(numbered("_button{}HitAreaMC", BUTTON_MAX), buttonUpFlg); }

  void play_loop() override {
    const int pressed = take(buttonDownFlg);
    const int released = take(buttonUpFlg);
    if (pressed != 0) press(pressed);
    if (released != 0) release(released);
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_MAX = 4;
  static constexpr int ROPE_ORDER_MAX = 4;

  void press(int no) {
    BUTTON_ARR[no].hide();
    setRope(no, ROPE_ORDER_ARR[no] % ROPE_ORDER_MAX + 1);
    playSE("SE_SWITCH_DOWN");
  }

  void release(int no) {
    BUTTON_ARR[no].show();
    playSE("SE_SWITCH_UP");
    if (std::ranges::count(ANS_ROPE_ORDER_ARR, ROPE_ORDER_ARR) > 0) solved();
  }

  void setRope(int no, int position) {
    ROPE_ORDER_ARR[no] = position;
    ROPE_ARR[no].setY(ROPE_POSE_Y[position]);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (int no : ROPE_ARR.numbers()) setRope(no, 1);
  }

  const Numbered<double> ROPE_POSE_Y{116, 16, -84, -184};
  // The moray in lane 1 and the kelp in lane 4 each span two stops, and may be caught at either.
  const std::array<Numbered<int>, 4> ANS_ROPE_ORDER_ARR{
      {{3, 2, 4, 1}, {4, 2, 4, 2}, {3, 2, 4, 2}, {4, 2, 4, 1}}};
  const Clips BUTTON_ARR = arts("_button{}MC", BUTTON_MAX);
  const Clips ROPE_ARR = arts("_rope{}MC", BUTTON_MAX);

  Numbered<int> ROPE_ORDER_ARR = Numbered<int>::filled(BUTTON_MAX, 1);
};

const rt::ClipClass<BOX_OCEAN_ROPE> boxClass;

}  // namespace
