#include "app/Main.h"
#include "stages/families/QuarterTurnBox.h"
#include "stages/families/ZoomTurn.h"

namespace {

// A rainy picture in sixteen tiles, each of which rises to turn, until all stand upright.
class BOX_GARDEN_HYDRANGEA final : public QuarterTurnBox {
 public:
  BOX_GARDEN_HYDRANGEA()
      : QuarterTurnBox({.sound = "SE_WOOD_TAP",
                        .start = {1, 2, 3, 1,  //
                                  2, 2, 3, 2,  //
                                  0, 2, 2, 1,  //
                                  1, 3, 2, 0},
                        .answer = Numbered<int>::filled(PANEL_MAX, 0),
                        .judgedAtReset = false}) {}

  void play_loop() override {
    if (zoomTurn.isMoving()) {
      take(buttonFlg);  // Taps are lost until the tile has settled.
      if (zoomTurn.play_loop()) settle();
    }
    QuarterTurnBox::play_loop();
  }

 private:
  static constexpr int PANEL_MAX = 16;

  void showTurn(int no) override { zoomTurn.start(PANEL_ARR[no]); }

  void boxResetProcess() override {
    zoomTurn.stop();
    QuarterTurnBox::boxResetProcess();
    for (rt::MovieClip& tile : PANEL_ARR) tile.raiseToTop();
  }

  ZoomTurn zoomTurn{main.fps};
};

const rt::ClipClass<BOX_GARDEN_HYDRANGEA> boxClass;

}  // namespace
