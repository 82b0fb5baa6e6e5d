#include <algorithm>
#include <cstdlib>

#include "stages/families/StrokeBox.h"

namespace {

// A pattern lock of three by three points, which asks for four patterns one after another.
class BOX_CYBER_SWIPE final : public StrokeBox {
 public:
  BOX_CYBER_SWIPE()
      : StrokeBox({.points = SIDE * SIDE,
                   .DISTANCE_MAX = 40,
                   .lineThickness = 10,
                   .lineColor = 0x52EF62,
                   .lineFailureColor = 0xFF5F24}) {
    // The line passes under the badges.
    for (int no : QUESTION_ARR.numbers()) {
      QUESTION_ARR[no].raiseToTop();
      QUESTION_FAILURE_ARR[no].raiseToTop();
    }
  }

 private:
  static constexpr int SIDE = 3;
  static constexpr int QUESTION_MAX = 4;

  bool passesOver(int point) const override {
    return std::ranges::count(DRAWING_POINT_ARR, point) > 0;
  }

  // Only to one of the eight neighbours: no knight's move, and none over a point, even a used one.
  bool allowsStep(int from, int to) const override {
    const std::div_t a = std::div(from - 1, SIDE);
    const std::div_t b = std::div(to - 1, SIDE);
    return std::abs(a.quot - b.quot) <= 1 && std::abs(a.rem - b.rem) <= 1;
  }

  void inputCheck() override {
    if (DRAWING_POINT_ARR != ANS_ORDER_ARR[inputDegreeOfProgress]) {
      QUESTION_ARR[inputDegreeOfProgress].hide();
      QUESTION_FAILURE_ARR[inputDegreeOfProgress].show();
      failStroke();
      return;
    }
    playSE("SE_SWITCH_DOWN");
    ANSER_DOT_ARR[inputDegreeOfProgress].show();
    if (inputDegreeOfProgress == QUESTION_MAX) {
      solved();
    } else {
      ++inputDegreeOfProgress;
      graphicsClear();
    }
  }

  void graphicsClear() override {
    StrokeBox::graphicsClear();
    hideAll(QUESTION_ARR);
    hideAll(QUESTION_FAILURE_ARR);
    QUESTION_ARR[inputDegreeOfProgress].show();
  }

  void boxResetProcess() override {
    inputDegreeOfProgress = 1;
    StrokeBox::boxResetProcess();
    hideAll(ANSER_DOT_ARR);
  }

  const Numbered<std::vector<int>> ANS_ORDER_ARR{{1, 2, 3, 6, 5, 4, 7, 8, 9},
                                                 {5, 1, 2, 4, 7, 8, 9, 6, 3},
                                                 {9, 5, 1, 4, 7, 8, 6, 2, 3},
                                                 {3, 5, 9, 6, 2, 1, 4, 8, 7}};
  const Clips QUESTION_ARR = arts("_question{}MC", QUESTION_MAX);
  const Clips QUESTION_FAILURE_ARR = arts("_questionFailure{}MC", QUESTION_MAX);
  const Clips ANSER_DOT_ARR = arts("_anserDot{}MC", QUESTION_MAX);

  int inputDegreeOfProgress = 1;  // The pattern that is asked for.
};

const rt::ClipClass<BOX_CYBER_SWIPE> boxClass;

}  // namespace
