/*
 * Moves stars between four heights, 0 to 3, and solves the box when all have landed at the
 * answer's heights. A tap updates the height and direction at once and starts a mover, whose
 * callback does the check on arrival.
 */
#include <cmath>

#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"

namespace {

// Four stars on rails. Each tap moves one by a stop, up to the top and then down again.
class BOX_STAR_HEIGHT final : public BOX_BASE {
 public:
  BOX_STAR_HEIGHT() { latchTaps(PARTS_ARR); }

  void play_loop() override {
    const int tapped = take(buttonFlg);
    stepMovers();
    // A tap on a star that is still moving is lost.
    if (tapped != 0 && !MOVE_ARR[tapped].isMoving()) movePart(tapped);
    BOX_BASE::play_loop();
  }

 private:
  enum class Muki { Up, Down };

  static constexpr int BUTTON_MAX = 4;
  static constexpr int AROUND_MAX = 3;
  static constexpr double MOVE_LENGTH = 90;

  void movePart(int no) {
    int& height = PARTS_POS_ARR[no];
    Muki& muki = PARTS_MUKI_ARR[no];
    // Turning round at both ends gives heights 1, 2, 3, 2, 1, 0 over six taps. Height 2 lies 180
    // above firstPosition, as y grows downwards.
    height += muki == Muki::Up ? 1 : -1;
    if (height == AROUND_MAX) muki = Muki::Down;
    if (height == 0) muki = Muki::Up;

    rt::MovieClip& part = PARTS_ARR[no];
    MOVE_ARR[no].moveSet(part, part.x(), firstPosition - height * MOVE_LENGTH, 0.6, [this] {
      playSE("SE_SWITCH_UP");
      // Heights change when a move starts, so without anyMoving() a star still on its way would
      // count as arrived.
      if (!anyMoving() && PARTS_POS_ARR == PARTS_POS_ANS_ARR) solved();
    });
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // Movers stop before the stars are put back, or a running one would carry its star off again.
    stopMovers();
    for (int no : PARTS_ARR.numbers()) {
      PARTS_POS_ARR[no] = 0;
      PARTS_MUKI_ARR[no] = Muki::Up;
      PARTS_ARR[no].setY(firstPosition);
    }
  }

  const Numbered<int> PARTS_POS_ANS_ARR{2, 3, 0, 1};
  const Clips PARTS_ARR = numbered("_parts{}MC", BUTTON_MAX);
  const Movers MOVE_ARR = makeMovers(BUTTON_MAX);
  const double firstPosition = std::trunc(PARTS_ARR[1].y());  // The lowest stop of every rail.

  Numbered<int> PARTS_POS_ARR = Numbered<int>::filled(BUTTON_MAX, 0);
  Numbered<Muki> PARTS_MUKI_ARR = Numbered<Muki>::filled(BUTTON_MAX, Muki::Up);
};

const rt::ClipClass<BOX_STAR_HEIGHT> boxClass;

}  // namespace
