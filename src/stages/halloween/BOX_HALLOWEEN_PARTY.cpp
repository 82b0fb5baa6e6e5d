/*
 * Moves a garland one letter to the left for each accepted tap and compares the five positions
 * with the answer when the slide ends. GARLAND_POS_ARR changes at the tap, ahead of the picture,
 * so clearCheck runs from the mover's callback. Taps are refused while a garland moves.
 */
#include <cmath>

#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"

namespace {

// Five garlands of letters that slide through a spotlight, in which they are to spell a word.
class BOX_HALLOWEEN_PARTY final : public BOX_BASE {
 public:
  BOX_HALLOWEEN_PARTY() {
    art("_backPatternMC");
    art("_garlandMaskMC");
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    stepMovers();
    if (tapped) touchCheck();
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int GARLAND_MAX = 5;
  static constexpr int GARLAND_MOVE_MAX = 6;
  static constexpr double GARLAND_MOVE_MOVEMENT = 60;

  void touchCheck() {
    if (openStartFlg || statusFlg == STATUS_END || anyMoving()) return;
    if (const auto no = firstHit(GARLAND_HITAREA_ARR, touchPoint)) slide(*no);
  }

  void slide(int no) {
    rt::MovieClip& garland = GARLAND_ARR[no];
    int& position = GARLAND_POS_ARR[no];
    // Position 6 looks like position 0. With a standard x of 100, the seventh tap finds the
    // garland at -260, puts it at 100 and slides it to 40 as position 1.
    if (++position > GARLAND_MOVE_MAX) {
      // The pennants repeat, so the jump back is not seen.
      garland.setX(xAt(0));
      position = 1;
    }
    playSE("SE_WOOD_TAP");
    GARLAND_MOVER_ARR[no].moveSet(garland, xAt(position), garland.y(), 0.5,
                                  [this] { clearCheck(); });
  }

  void clearCheck() {
    if (!anyMoving() && GARLAND_POS_ARR == ANS_POS_ARR) solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // A slide still running would carry its garland away from the start again.
    stopMovers();
    for (int no : GARLAND_ARR.numbers()) {
      GARLAND_POS_ARR[no] = 0;
      GARLAND_ARR[no].setX(xAt(0));
    }
  }

  double xAt(int position) const { return garlandStandardPosX - position * GARLAND_MOVE_MOVEMENT; }

  const Numbered<int> ANS_POS_ARR{1, 5, 4, 2, 3};
  const Clips GARLAND_ARR = arts("_garland{}MC", GARLAND_MAX);
  const Clips GARLAND_HITAREA_ARR = arts("_garland{}HitAreaMC", GARLAND_MAX);
  const Movers GARLAND_MOVER_ARR = makeMovers(GARLAND_MAX);
  // Garland 1 gives the start x for all five, and has to be declared before this.
  const double garlandStandardPosX = std::trunc(GARLAND_ARR[1].x());

  Numbered<int> GARLAND_POS_ARR = Numbered<int>::filled(GARLAND_MAX, 0);
};

const rt::ClipClass<BOX_HALLOWEEN_PARTY> boxClass;

}  // namespace
