#include <vector>

#include "app/Main.h"
#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

// An ice lolly that stands at one of four levels. It is placed at the lowest.
class IceBarMC final : public PicturePanelMC {
 public:
  IceBarMC() : PicturePanelMC({.key = "STORE_ICE_PANEL_"}) {}

  void play_loop() { myMover.play_loop(); }
  bool getMoveFlg() const { return myMover.isMoving(); }

  // Rises by a level, or sinks from the top to the bottom.
  void moveSetGradually(MyMove::Callback onEnd = {}) {
    posPoint = posPoint < ICE_UP_MAX ? posPoint + 1 : ICE_UP_MIN;
    myMover.moveSetGradually(*this, x(), levelY(), main.fps, std::move(onEnd));
  }

  void moveAllStop(int level) {
    myMover.moveAllStop();
    posPoint = level;
    setY(levelY());
  }

  bool getClearCheck() const { return posPoint == ICE_UP_MAX; }

  void _remove() override {
    myMover._remove();
    PicturePanelMC::_remove();
  }

 private:
  static constexpr int ICE_UP_MIN = 1;
  static constexpr int ICE_UP_MAX = 4;
  static constexpr double ICE_MOVE_LENGTH = 86;

  double levelY() const { return standardIcePosY - (posPoint - ICE_UP_MIN) * ICE_MOVE_LENGTH; }

  const double standardIcePosY = y();
  int posPoint = ICE_UP_MIN;
  MyMove myMover;
};

// Four lollies in a freezer, all to be brought to the top. Each button lifts two or three of them.
class BOX_STORE_ICE final : public BOX_BASE {
 public:
  BOX_STORE_ICE() {
    art("_backGroundMC");
    art("_iceMaskMC");
    for (int no : ICE_ARR.numbers()) ICE_ARR[no].changePanelNo(no);
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) != 0;
    for (IceBarMC& bar : ICE_ARR) bar.play_loop();
    for (const IceBarMC& bar : ICE_ARR) {
      if (bar.getMoveFlg()) return;
    }
    if (tapped) {
      if (const auto button = firstHit(BUTTON_ARR, touchPoint)) push(*button);
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int ICE_MAX = 4;
  static constexpr int BUTTON_GREEN = 1;
  static constexpr int BUTTON_BLUE = 2;
  static constexpr int BUTTON_PINK = 3;
  static constexpr int BUTTON_ORANGE = 4;

  void push(int button) {
    BUTTON_ARR[button].hide();
    playSE("SE_SWITCH_DOWN");
    // The bars arrive together, so only the first carries the check.
    MyMove::Callback onEnd = [this] { clearCheck(); };
    for (int bar : RAISED_BARS[button]) {
      ICE_ARR[bar].moveSetGradually(std::exchange(onEnd, nullptr));
    }
  }

  void clearCheck() {
    showAll(BUTTON_ARR);
    for (const IceBarMC& bar : ICE_ARR) {
      if (!bar.getClearCheck()) return;
    }
    solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (int no : ICE_ARR.numbers()) ICE_ARR[no].moveAllStop(ICE_FIRST_POINT[no]);
    showAll(BUTTON_ARR);
  }

  const Numbered<int> ICE_FIRST_POINT{4, 1, 4, 3};
  // A bar has the number of the button of its colour.
  const Numbered<std::vector<int>> RAISED_BARS{{BUTTON_GREEN, BUTTON_ORANGE},
                                               {BUTTON_GREEN, BUTTON_BLUE, BUTTON_PINK},
                                               {BUTTON_PINK, BUTTON_ORANGE},
                                               {BUTTON_BLUE, BUTTON_ORANGE}};
  const Numbered<IceBarMC&> ICE_ARR = numbered<IceBarMC>("_ice{}MC", ICE_MAX);
  const Clips BUTTON_ARR = arts("_button{}MC", ICE_MAX);
};

const rt::ClipClass<IceBarMC> panelClass;
const rt::ClipClass<BOX_STORE_ICE> boxClass;

}  // namespace
