#include <fmt/format.h>

#include "runtime/display/TextField.h"
#include "stages/families/TimedQuizBox.h"

namespace {

// Eight paintings, each beside a shadow that may or may not be its own.
class BOX_PAINTER_MATCHING final : public TimedQuizBox {
 public:
  BOX_PAINTER_MATCHING()
      : TimedQuizBox({.RESPONSE_BUTTON_MAX = 2,
                      .TIME_SLIDE_LENGTH = 136,
                      .SLIDE_DISPLAY_LENGTH = 140,
                      .ANS_ARR = {OTHER, OTHER, SAME, OTHER, OTHER, SAME, OTHER, SAME}}) {}

 private:
  static constexpr int SAME = 1;
  static constexpr int OTHER = 2;

  void boxResetProcess() override {
    TimedQuizBox::boxResetProcess();
    timeTxt.setText("10秒");
    timeUpMC.hide();
  }
  void showTimeLeft(int seconds) override { timeTxt.setText(fmt::format("{}秒", seconds)); }
  void showTimeUp() override {
    timeTxt.setText("0秒");
    timeUpMC.show();
  }

  rt::TextField& timeTxt = child<rt::TextField>("_timeTxt");
  rt::MovieClip& timeUpMC = art("_timeUpMC");
};

const rt::ClipClass<BOX_PAINTER_MATCHING> boxClass;

}  // namespace
