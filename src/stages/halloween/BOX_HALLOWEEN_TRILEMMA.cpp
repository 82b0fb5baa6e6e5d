#include <cmath>

#include "framework/display/MyMove.h"
#include "stages/families/TimedQuizBox.h"

namespace {

// Rock, paper, scissors against the clock. The opponent shows first, and a table says whether the
// player is to win, draw or lose.
class BOX_HALLOWEEN_TRILEMMA final : public TimedQuizBox {
 public:
  BOX_HALLOWEEN_TRILEMMA()
      : TimedQuizBox({.RESPONSE_BUTTON_MAX = 3,
                      .TIME_SLIDE_LENGTH = 128,
                      .SLIDE_DISPLAY_LENGTH = 200,
                      .startPicture = false,
                      .ANS_ARR = {3, 2, 2, 3, 1, 3, 1, 2}}) {
    art("_slideDisplayMaskMC");
    art("_winLoseMaskMC");
  }

 private:
  static constexpr double WINLOSETABLE_SLIDE_LENGTH = 40;
  static constexpr int WINLOSE_TABLE_LOSE = 0;
  static constexpr int WINLOSE_TABLE_DRAW = 1;
  static constexpr int WINLOSE_TABLE_WIN = 2;
  static constexpr int WINLOSE_TABLE_END = 3;

  // The first question opens the curtain: until then the round has not begun.
  void showQuestion(int question) override {
    TimedQuizBox::showQuestion(question);
    waitMC.hide();
    winLoseTableMove.moveSet(winLoseTableMC, winLoseTableMC.x(),
                             yOfRow(WINLOSE_TABLE_POS_ARR[question]), GLIDE);
  }

  void boxResetProcess() override {
    TimedQuizBox::boxResetProcess();
    winLoseTableMC.setY(yOfRow(WINLOSE_TABLE_DRAW));
    waitMC.show();
  }

  double yOfRow(int row) const { return winLoseTableHomePosY - row * WINLOSETABLE_SLIDE_LENGTH; }

  const Numbered<int> WINLOSE_TABLE_POS_ARR{
      WINLOSE_TABLE_WIN,  WINLOSE_TABLE_WIN,  WINLOSE_TABLE_DRAW,
      WINLOSE_TABLE_LOSE, WINLOSE_TABLE_LOSE, WINLOSE_TABLE_WIN,
      WINLOSE_TABLE_DRAW, WINLOSE_TABLE_WIN,  WINLOSE_TABLE_END};
  rt::MovieClip& winLoseTableMC = art("_winLoseTableMC");
  MyMove& winLoseTableMove = makeMover();
  const double winLoseTableHomePosY = std::trunc(winLoseTableMC.y());
  rt::MovieClip& waitMC = art("_waitMC");
};

const rt::ClipClass<BOX_HALLOWEEN_TRILEMMA> boxClass;

}  // namespace
