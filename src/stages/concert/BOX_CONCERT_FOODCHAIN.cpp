/*
 * Turns tiles on a board of five by five, where the Meadow holds the angles and the clips show
 * them. A tap changes the Meadow at once and starts the ZoomTurn. When that has ended, the clips
 * are set from the Meadow and the way is checked. One tile turns at a time, and a tap made
 * meanwhile is dropped.
 */
#include "app/Main.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/concert/Meadow.h"
#include "stages/families/ZoomTurn.h"

namespace {

struct FoodchainPanelMC final : PicturePanelMC {
  // With neither max nor reset, a tile keeps the picture that the box gives it until changePanelNo
  // is called again.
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
    if (!zoomTurn.isMoving()) {
      if (tapped) touchCheck();
    } else if (zoomTurn.play_loop()) {
      instantRotation();
      if (meadow.clearCheck()) solved();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int ONE_LINE_MAX = 5;

  void touchCheck() {
    const auto cell = firstHit(PANEL_ARR, touchPoint);
    if (!cell) return;
    meadow[*cell].angleAdditon();
    zoomTurn.start(PANEL_ARR[*cell]);
    playSE("SE_WOOD_TAP");
  }

  void instantRotation() {
    for (Cell cell : PANEL_ARR.cells()) {
      PANEL_ARR[cell].setRotation(meadow[cell].getPanelAngle() * ZoomTurn::ONE_ROTATION);
    }
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // A turn left running would go on over the tiles that are set below.
    zoomTurn.stop();
    meadow.resetAngles();
    // Raising the tiles one after another leaves them stacked in their own order, with the last on
    // top.
    for (BasePanelMC& tile : PANEL_ARR) tile.raiseToTop();
    instantRotation();
  }

  const Grid<int> FIRST_PANEL_NO_ARR{{20, 1, 20, 13, 11},  //
                                     {1, 13, 2, 4, 2},     //
                                     {20, 2, 20, 3, 20},   //
                                     {12, 2, 3, 3, 13},    //
                                     {10, 1, 20, 13, 20}};
  const Grid<BasePanelMC&> PANEL_ARR =
      grid<BasePanelMC>("_panel{}{}MC", ONE_LINE_MAX, ONE_LINE_MAX);

  // Built from FIRST_PANEL_NO_ARR, which must stay declared above it.
  Meadow meadow{FIRST_PANEL_NO_ARR};
  ZoomTurn zoomTurn{main.fps};
};

const rt::ClipClass<FoodchainPanelMC> panelClass;
const rt::ClipClass<BOX_CONCERT_FOODCHAIN> boxClass;

}  // namespace
