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
};

const rt::ClipClass<BOX_PAINTER_MATCHING> boxClass;

}  // namespace
