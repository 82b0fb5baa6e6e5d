#include "stages/families/TimedQuizBox.h"

namespace {

constexpr int LEFT = 1;
constexpr int RIGHT = 2;

// Eight hands, from a baby's to a grandmother's, to be told left from right against the clock.
class BOX_LIFE_HAND final : public TimedQuizBox {
 public:
  BOX_LIFE_HAND()
      : TimedQuizBox({.RESPONSE_BUTTON_MAX = 2,
                      .TIME_SLIDE_LENGTH = 136,
                      .SLIDE_DISPLAY_LENGTH = 200,
                      .ANS_ARR = {RIGHT, LEFT, LEFT, LEFT, RIGHT, RIGHT, LEFT, RIGHT}}) {
    art("_slideDisplayMaskMC");
  }

  void play_loop() override {
    TimedQuizBox::play_loop();
    // A yo-yo asks to be pulled, but only a tap starts a run: the finger shows it while it can.
    startTapMC.setVisible(statusFlg == STATUS_TAIKI);
  }

 private:
  rt::MovieClip& startTapMC = art("_startTapMC");

  void hakoOpen() override {
    TimedQuizBox::hakoOpen();
    hideAll(ANS_COUNT_ARR);
    timeSlideMC.hide();
    slideDisplayMC.hide();
    startTapMC.hide();
    restClock();  // The clock rests with the yo-yo put away.
  }
};

const rt::ClipClass<BOX_LIFE_HAND> boxClass;

}  // namespace
