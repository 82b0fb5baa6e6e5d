/*
 * Toggles a mark on each tapped key, redraws the marks and solves the box once they match the
 * answer. PANEL_STAT_ARR holds the state and the panels only mirror it, so a change to the marks
 * has to be followed by panelVisibleCheck.
 */
#include "stages/BOX_BASE.h"

namespace {

// Read-outs count the bombs round them. Exactly the nine keys that hide one have to be marked.
class BOX_CYBER_BOMB final : public BOX_BASE {
 public:
  BOX_CYBER_BOMB() {
    const Clips HITAREA_ARR = numbered("_panel{}HitAreaMC", PANEL_MAX);
    for (rt::MovieClip& hitArea : HITAREA_ARR) hitArea.setAlpha(0);
    latchTaps(HITAREA_ARR);
  }

  void play_loop() override {
    if (const int tapped = take(buttonFlg)) panelStatChange(tapped);
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int PANEL_MAX = 17;

  void panelStatChange(int no) {
    PANEL_STAT_ARR[no] = !PANEL_STAT_ARR[no];
    playSE("SE_LIGHT_UP");
    panelVisibleCheck();
  }

  void panelVisibleCheck() {
    for (int no : PANEL_ARR.numbers()) PANEL_ARR[no].setVisible(PANEL_STAT_ARR[no]);
    // The whole set is compared, so one mark too many keeps the box from being solved just as a
    // missing one does.
    if (PANEL_STAT_ARR == ANSER_STAT_ARR) solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // An empty marking never equals the answer, so the check that follows a reset cannot solve the
    // box.
    PANEL_STAT_ARR = marking({});
    panelVisibleCheck();
  }

  static Numbered<bool> marking(std::initializer_list<int> keys) {
    auto marks = Numbered<bool>::filled(PANEL_MAX, false);
    for (int no : keys) marks[no] = true;
    return marks;
  }

  const Numbered<bool> ANSER_STAT_ARR = marking({1, 6, 7, 8, 11, 13, 14, 15, 16});
  const Clips PANEL_ARR = arts("_panel{}MC", PANEL_MAX);

  Numbered<bool> PANEL_STAT_ARR = marking({});
};

const rt::ClipClass<BOX_CYBER_BOMB> boxClass;

}  // namespace
