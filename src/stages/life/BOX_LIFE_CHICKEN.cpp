/*
 * Passes each arrow press to the walk as one step and redraws the tiles from its marks. The walk
 * holds the state of the game, and this box turns its result into a solved box or a delayed reset.
 * Presses and releases during that delay are taken but ignored.
 */
#include "stages/BasePanelMC.h"
#include "stages/life/ButtonPadBox.h"
#include "stages/life/ChickenWalk.h"

namespace {

struct ChickenPanelMC final : PicturePanelMC {
  ChickenPanelMC() : PicturePanelMC({.key = "LIFE_CHICKEN_PANEL_"}) {}
};

// Four arrows steer a ChickenWalk. A walk that fails starts over by itself.
class BOX_LIFE_CHICKEN final : public ButtonPadBox {
 public:
  BOX_LIFE_CHICKEN() : ButtonPadBox(BUTTON_MAX) {}

  void play_loop() override {
    const int touch = take(touchFlg);
    if (statusFlg != STATUS_RESET_DELAY) {
      if (touch == GAMEN_DOWN) touchDownCheck();
      if (touch == GAMEN_UP) releaseButtons();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_MAX = 4;

  void touchDownCheck() {
    const auto button = pressButton();
    if (!button) return;

    playSE("SE_WOOD_TAP");
    const ChickenWalk::Step step = walk.step(arrows[*button]);
    // Drawn before the result is dealt with, so the failing step can be seen during the reset
    // delay.
    showMarks();
    if (step == ChickenWalk::Step::Arrived) solved();
    if (step == ChickenWalk::Step::Failed) {
      playSE("SE_FAILURE");
      startResetDelay(resetDelayFrame);
    }
  }

  void showMarks() { changePanelNumbers(PANEL_ARR.items(), walk.marks().items()); }

  void boxResetProcess() override {
    ButtonPadBox::boxResetProcess();
    // A release during the reset delay never reaches releaseButtons, so the buttons are shown
    // again here.
    showAll(BUTTON_ARR);
    walk = ChickenWalk();
    showMarks();
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    for (BasePanelMC& mark : PANEL_ARR) mark.hide();
    backgroundPanelMC.hide();
  }

  // Indexed by button number, so the order must match the buttons: button 3 steps left.
  const Numbered<Direction> arrows{Direction::Up, Direction::Down, Direction::Left,
                                   Direction::Right};
  const Grid<BasePanelMC&> PANEL_ARR =
      grid<BasePanelMC>("_panel{}{}MC", ChickenWalk::VERTICAL_LENGTH, ChickenWalk::SIDE_LENGTH);
  rt::MovieClip& backgroundPanelMC = art("_backgroundPanelMC");
  const int resetDelayFrame = steps(1.5);

  ChickenWalk walk;
};

const rt::ClipClass<ChickenPanelMC> panelClass;
const rt::ClipClass<BOX_LIFE_CHICKEN> boxClass;

}  // namespace
