#include <cmath>

#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/concert/Meadow.h"

namespace {

struct FoodchainPanelMC final : PicturePanelMC {
  FoodchainPanelMC() : PicturePanelMC({.key = "CONCERT_FOODCHAIN_PANEL_"}) {}
};

// A shepherd's way across a Meadow. A tapped tile rises, turns a quarter and settles again.
class BOX_CONCERT_FOODCHAIN final : public BOX_BASE {
 public:
  BOX_CONCERT_FOODCHAIN() {
    changePanelNumbers(PANEL_ARR.items(), FIRST_PANEL_NO_ARR.items());
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    switch (phase) {
      case Phase::Idle:
        if (tapped) touchCheck();
        break;
      case Phase::Expanding: expand(); break;
      case Phase::Turning: stepMovers(); break;
      case Phase::Shrinking: shrink(); break;
    }
    BOX_BASE::play_loop();
  }

 private:
  enum class Phase { Idle, Expanding, Turning, Shrinking };

  static constexpr int ONE_LINE_MAX = 5;
  static constexpr double ONE_ROTATION = 90;
  static constexpr double PANEL_SCALE_MIN = 1;
  static constexpr double PANEL_SCALE_MAX = 1.3;

  void touchCheck() {
    const auto cell = firstHit(PANEL_ARR, touchPoint);
    if (!cell) return;
    targetPosition = *cell;
    meadow[*cell].angleAdditon();
    PANEL_ARR[*cell].raiseToTop();
    phase = Phase::Expanding;
    playSE("SE_WOOD_TAP");
  }

  // The zoom is counted in steps, so that rounding cannot make it a step longer.
  void zoomBy(int change) {
    zoom += change;
    PANEL_ARR[targetPosition].setScale(
        std::lerp(PANEL_SCALE_MIN, PANEL_SCALE_MAX, static_cast<double>(zoom) / ZOOM_STEPS));
  }

  void expand() {
    zoomBy(1);
    if (zoom < ZOOM_STEPS) return;
    phase = Phase::Turning;
    panelMover.moveRotationSet(PANEL_ARR[targetPosition], ONE_ROTATION, 0.4,
                               [this] { phase = Phase::Shrinking; });
  }

  void shrink() {
    zoomBy(-1);
    if (zoom > 0) return;
    phase = Phase::Idle;
    instantRotation();
    if (meadow.clearCheck()) solved();
  }

  void instantRotation() {
    for (Cell cell : PANEL_ARR.cells()) {
      PANEL_ARR[cell].setRotation(meadow[cell].getPanelAngle() * ONE_ROTATION);
    }
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    phase = Phase::Idle;
    zoom = 0;
    stopMovers();
    meadow.resetAngles();
    for (BasePanelMC& tile : PANEL_ARR) {
      tile.setScale(PANEL_SCALE_MIN);
      tile.raiseToTop();
    }
    instantRotation();
  }

  const Grid<int> FIRST_PANEL_NO_ARR{{20, 1, 20, 13, 11},  //
                                     {1, 13, 2, 4, 2},     //
                                     {20, 2, 20, 3, 20},   //
                                     {12, 2, 3, 3, 13},    //
                                     {10, 1, 20, 13, 20}};
  const Grid<BasePanelMC&> PANEL_ARR =
      grid<BasePanelMC>("_panel{}{}MC", ONE_LINE_MAX, ONE_LINE_MAX);
  const int ZOOM_STEPS = steps(0.2);
  MyMove& panelMover = makeMover();

  Meadow meadow{FIRST_PANEL_NO_ARR};
  Phase phase = Phase::Idle;
  Cell targetPosition;
  int zoom = 0;
};

const rt::ClipClass<FoodchainPanelMC> panelClass;
const rt::ClipClass<BOX_CONCERT_FOODCHAIN> boxClass;

}  // namespace
