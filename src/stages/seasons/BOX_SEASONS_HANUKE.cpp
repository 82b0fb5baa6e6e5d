#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"

namespace {

// A screen with four slats missing. Two sliders each carry a pair of them across the picture.
class BOX_SEASONS_HANUKE final : public BOX_BASE {
 public:
  BOX_SEASONS_HANUKE() {
    for (int no : BUTTON_ARR.numbers()) {
      CATCH_AREA_ARR.add(BUTTON_ARR[no].child("_hitAreaMC"));
      const int firstArea = (no - 1) * BUTTON_POINT_MAX + 1;
      SNAP_AREA_ARR.add(arts("_button{}HitAreaMC", BUTTON_POINT_MAX, firstArea).from(1));
      hideAll(SNAP_AREA_ARR[no]);
    }
    clickManager.addEventListenerDown(*this, latching(scrollCheckFlg, 1, movePos));
    clickManager.addEventListenerMove(*this, latching(scrollCheckFlg, 1, movePos));
    // Unlike other boxes, this one is judged in the handler, between two steps.
    clickManager.addEventListenerUP(*this, [this](const rt::PointerEvent&) {
      scrollMoveFlg.reset();
      clearCheck();
    });
  }

  void play_loop() override {
    if (take(scrollCheckFlg) != 0) {
      if (const auto knob = firstHit(CATCH_AREA_ARR, movePos)) scrollMoveFlg = knob;
    }
    if (scrollMoveFlg) follow(*scrollMoveFlg);
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int PIECE_MAX = 2;
  static constexpr int BUTTON_POINT_MAX = 9;

  void follow(int knob) {
    const auto position = firstHit(SNAP_AREA_ARR[knob], movePos);
    if (!position) return;
    if (*position != PIECE_POS_IDX_ARR[knob]) playSE("SE_SWITCH_DOWN");
    place(knob, *position);
  }

  void place(int knob, int position) {
    PIECE_POS_IDX_ARR[knob] = position;
    const double x = SNAP_AREA_ARR[knob][position].x();
    BUTTON_ARR[knob].setX(x);
    PIECE_ARR[knob].setX(x);
  }

  void clearCheck() {
    if (PIECE_POS_IDX_ARR != ANS_PIECE_ARR) return;
    scrollCheckFlg = 0;
    solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    scrollCheckFlg = 0;
    scrollMoveFlg.reset();
    for (int knob : BUTTON_ARR.numbers()) place(knob, FIRST_PIECE_ARR[knob]);
  }

  const Numbered<int> FIRST_PIECE_ARR{1, 9};
  const Numbered<int> ANS_PIECE_ARR{5, 6};
  const Clips BUTTON_ARR = arts("_button{}MC", PIECE_MAX);
  const Clips PIECE_ARR = arts("_piece{}MC", PIECE_MAX);
  Clips CATCH_AREA_ARR;
  Numbered<Clips> SNAP_AREA_ARR;  // By knob, and then by position.

  Numbered<int> PIECE_POS_IDX_ARR = FIRST_PIECE_ARR;
  std::optional<int> scrollMoveFlg;  // The knob that is caught.
  int scrollCheckFlg = 0;            // A latch: the finger has pressed or moved.
  rt::Point movePos;
};

const rt::ClipClass<BOX_SEASONS_HANUKE> boxClass;

}  // namespace
