#include "stages/families/FlickSlideBox.h"

namespace {

constexpr int PANEL_PINK = 1;
constexpr int PANEL_BLUE = 2;
constexpr int PANEL_YELLOW = 3;
constexpr int PANEL_GREEN = 4;

// Four toy blocks that skid across a tray, to be laid as in a toddler's drawing.
class BOX_LIFE_TODDLER final : public FlickSlideBox {
 public:
  BOX_LIFE_TODDLER()
      : FlickSlideBox({.referencePoint = {-150, -105},
                       .cellSize = 100,
                       .start = {{PANEL_GREEN, 0, PANEL_YELLOW, PANEL_YELLOW},
                                 {PANEL_GREEN, 0, PANEL_PINK, 0},
                                 {0, PANEL_BLUE, PANEL_PINK, PANEL_PINK},
                                 {0, PANEL_BLUE, PANEL_BLUE, 0}}}) {}

 private:
  bool isSolved() const override { return board == target; }

  // The empty corner of an L may hold another block.
  bool isUnder(int piece, rt::Point onStage) const override {
    return HITAREA_ARR[piece].hitTestShape(onStage);
  }

  // A finger that is still down must not slide a block off the finished figure.
  void handleTouch(bool pressed, bool moved) override {
    if (!openStartFlg) FlickSlideBox::handleTouch(pressed, moved);
  }

  void boxResetProcess() override {
    FlickSlideBox::boxResetProcess();
    catchPanelNo.reset();
  }

  const SlideBoard target{{{0, PANEL_PINK, 0, 0},
                           {0, PANEL_PINK, PANEL_PINK, 0},
                           {PANEL_BLUE, PANEL_YELLOW, PANEL_YELLOW, PANEL_GREEN},
                           {PANEL_BLUE, PANEL_BLUE, 0, PANEL_GREEN}}};
  const Clips HITAREA_ARR = numbered("_panel{}MC._hitAreaMC", PANEL_ARR.size());
};

const rt::ClipClass<BOX_LIFE_TODDLER> boxClass;

}  // namespace
