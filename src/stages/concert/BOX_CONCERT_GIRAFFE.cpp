/*
 * Moves five giraffes between five heights, each with a mover of its own. The box steps them all,
 * hands a tap to a giraffe that stands still, and checks the answer whenever one arrives. Several
 * can be under way together, so an arrival solves the box only if the others are at rest too.
 */
#include "app/Main.h"
#include "framework/display/MyMove.h"
#include "framework/sound/SoundMaster.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

// A giraffe whose head climbs the stave a line at a time, and from the top comes down again.
class GiraffePanelMC final : public PicturePanelMC {
 public:
  GiraffePanelMC() : PicturePanelMC({.key = "CONCERT_GIRAFFE_PANEL_"}) {}

  void play_loop() { myMover.play_loop(); }
  bool getMoverFlg() const { return myMover.isMoving(); }
  int getPanelPositionNo() const { return positionNo; }

  void moveReserve(MyMove::Callback onEnd) {
    main.soundMaster->playSE("SE_SWITCH_DOWN");
    positionNo += moveDirection == MOVE_UP ? 1 : -1;
    // Turning round at the ends keeps the number from 1 to 5 without a clamp. A step from 4 to 5
    // sets the way down, so the next tap gives 4 again.
    if (positionNo == POSITION_MAX) moveDirection = MOVE_DOWN;
    if (positionNo == POSITION_MIN) moveDirection = MOVE_UP;
    // A smaller y is higher up. Position 4 lies (4 - 1) * 100 = 300 above the start, and measuring
    // from the start keeps errors from adding up.
    const double y = initialPosition.y - (positionNo - POSITION_MIN) * ONE_MOVE_LENGTH;
    myMover.moveSet(*this, initialPosition.x, y, 0.5, std::move(onEnd));
  }

  void coordinateReset() {
    positionNo = POSITION_MIN;
    moveDirection = MOVE_UP;
    // Stopped before the clip is put back, or the move would carry it off again.
    myMover.moveAllStop();
    setPosition(initialPosition);
  }

  void _remove() override {
    myMover._remove();
    PicturePanelMC::_remove();
  }

 private:
  enum MoveDirection { MOVE_UP, MOVE_DOWN };

  static constexpr int POSITION_MIN = 1;
  static constexpr int POSITION_MAX = 5;
  static constexpr double ONE_MOVE_LENGTH = 100;

  const rt::Point initialPosition = position();
  int positionNo = POSITION_MIN;
  MoveDirection moveDirection = MOVE_UP;
  MyMove myMover;
};

// A choir of five giraffes. Little stairs give the interval between each two neighbours.
class BOX_CONCERT_GIRAFFE final : public BOX_BASE {
 public:
  BOX_CONCERT_GIRAFFE() {
    for (int no : BUTTON_ARR.numbers()) BUTTON_ARR[no].changePanelNo(no);
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    // Stepped before the tap is used, so that a giraffe arriving in this step can take it.
    for (GiraffePanelMC& giraffe : BUTTON_ARR) giraffe.play_loop();
    if (tapped) touchCheck();
    BOX_BASE::play_loop();
  }

 private:
  void touchCheck() {
    for (GiraffePanelMC& giraffe : BUTTON_ARR) {
      if (!giraffe.getMoverFlg() && giraffe.hitTestBounds(touchPoint)) {
        giraffe.moveReserve([this] { clearCheck(); });
      }
    }
  }

  void clearCheck() {
    for (int no : BUTTON_ARR.numbers()) {
      const GiraffePanelMC& giraffe = BUTTON_ARR[no];
      // The number is that of the goal as soon as a move begins, so a giraffe on its way must not
      // count. This relies on a mover being at rest by the time it calls back.
      if (giraffe.getMoverFlg() || giraffe.getPanelPositionNo() != ANS_PANEL_POSITION_NO[no])
        return;
    }
    solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (GiraffePanelMC& giraffe : BUTTON_ARR) giraffe.coordinateReset();
  }

  // Its size sets how many giraffes are fetched, so it must be declared above BUTTON_ARR.
  const Numbered<int> ANS_PANEL_POSITION_NO{2, 3, 4, 1, 5};
  const Numbered<GiraffePanelMC&> BUTTON_ARR =
      numbered<GiraffePanelMC>("_button{}MC", ANS_PANEL_POSITION_NO.size());
};

const rt::ClipClass<GiraffePanelMC> panelClass;
const rt::ClipClass<BOX_CONCERT_GIRAFFE> boxClass;

}  // namespace
