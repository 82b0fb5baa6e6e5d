/*
 * Feeds each button release into a sequence of six entries and acts on the verdict. A press only
 * hides the button and sounds; the release shows it and counts. A wrong entry starts the attempt
 * over through boxResetProcess().
 */
#include "stages/BOX_BASE.h"
#include "stages/families/Sequence.h"

namespace {

// A bud and a blossom, to be pressed in the order in which a raindrop passes the cherry's strands.
class BOX_SEASONS_SIDARE final : public BOX_BASE {
 public:
  BOX_SEASONS_SIDARE() { latchPushes(numbered("_pushButton{}HitAreaMC", BUTTON_MAX), buttonUpFlg); }

  void play_loop() override {
    const int pressed = take(buttonDownFlg);
    const int released = take(buttonUpFlg);
    if (pressed != 0) {
      BUTTON_ARR[pressed].hide();
      playSE("SE_WOOD_TAP");
    }
    // Handled after the press, so that a button pressed and released within one step ends up
    // visible.
    if (released != 0) {
      BUTTON_ARR[released].show();
      clearCheck(released);
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_MAX = 2;

  void clearCheck(int no) {
    const Sequence::Entry entry = sequence.enter(no);
    if (entry == Sequence::Entry::Wrong) boxResetProcess();
    if (entry == Sequence::Entry::Last) solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    showAll(BUTTON_ARR);
    sequence.clear();
  }

  const Numbered<int> ANSER_ORDER_ARR{2, 1, 1, 1, 2, 2};
  const Clips BUTTON_ARR = arts("_pushBtn{}MC", BUTTON_MAX);

  Sequence sequence{ANSER_ORDER_ARR};
};

const rt::ClipClass<BOX_SEASONS_SIDARE> boxClass;

}  // namespace
