#include "framework/display/MyMove.h"
#include "stages/families/TapCycleBox.h"

namespace {

// Picture 0 is an empty frame, and the others are keepsakes.
struct BeautifulPanelMC final : PicturePanelMC {
  BeautifulPanelMC()
      : PicturePanelMC({.key = "LIFE_BEAUTIFUL_PANEL_", .min = 0, .max = 10, .reset = 0}) {
    resetPanelNo();
  }
};

// A wheel shows nine scenes of one life out of order, and nine frames want their keepsakes by age.
class BOX_LIFE_BEAUTIFUL final : public TapCycleBox {
 public:
  BOX_LIFE_BEAUTIFUL()
      : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {2, 3, 1, 9, 8, 5, 4, 9, 6}}) {
    latchBoxTaps();
  }

  void play_loop() override {
    stepMovers();
    TapCycleBox::play_loop();
  }

 private:
  static constexpr int ROTATION_MAX = 360;
  static constexpr double TURN_SPEED = 0.3;  // Seconds from one scene to the next.

  void touchCheck(rt::Point onStage) override {
    if (turnTabler.isMoving()) return;
    if (const auto no = firstHit(PANEL_ARR, onStage)) {
      stepPanel(*no);
    } else if (turnTableMC.hitTestBounds(onStage)) {
      playSE("SE_WOOD_TAP");
      turnTabler.moveRotationSet(turnTableMC, rotationAngle, TURN_SPEED);
    }
  }

  void boxResetProcess() override {
    TapCycleBox::boxResetProcess();
    stopMovers();
    turnTableMC.setRotation(0);
  }

  rt::MovieClip& turnTableMC = art("_turnTableMC");
  MyMove& turnTabler = makeMover();
  const int rotationAngle = -ROTATION_MAX / PANEL_ARR.size();
};

const rt::ClipClass<BeautifulPanelMC> panelClass;
const rt::ClipClass<BOX_LIFE_BEAUTIFUL> boxClass;

}  // namespace
