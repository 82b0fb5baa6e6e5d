/*
 * Plays rounds of mixing, with statusFlg as the state. While waiting, taps change the fruits and a
 * pull of the lever colours the four liquids and raises them. When the movers have finished, the
 * colours are compared with the wanted ones. A right round solves the box; a wrong one stands for
 * a while, drains and returns to waiting. One set of movers and one duration, pourFrame, serve
 * both filling and draining.
 */
#include <cmath>

#include "app/Main.h"
#include "framework/display/BitmapDataMaster.h"
#include "framework/display/McUtil.h"
#include "framework/display/MyMove.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

struct JuicePanelMC final : PicturePanelMC {
  JuicePanelMC() : PicturePanelMC({.key = "PAINTER_JUICE_PANEL_", .max = 3, .reset = 1}) {}
};

// The juice in one glass, with bubbles above it. Its number is 0 until something is poured.
class JuiceLiquidMC final : public BasePanelMC {
 public:
  // The bubbles stay still until startAwaAnim sets them off.
  JuiceLiquidMC() { McUtil::stopAllClips(awaMC); }

  void changePanelNo(int no) override {
    if (no == panelNo) return;
    panelNo = no;
    setVisible(no != 0);
    if (no == 0) return;

    if (!panelBmp) {
      // The first colour replaces the child that came with the art. The new bitmap goes in at the
      // bottom, so that the bubbles stay in front of it, and later colours reuse it.
      removeChild(childAt(0));
      panelBmp = rt::make<rt::Bitmap>();
      addChildAt(*panelBmp, 0);
    }
    panelBmp->setBitmapData(
        main.bitmapDataMaster->getGimicBmp("PAINTER_JUICE_LIQUID_" + std::to_string(no)));
    panelBmp->centre();
  }

  void resetPanel() override { changePanelNo(0); }

  void startAwaAnim() override {
    awaMC.show();
    awaMC.gotoAndPlay("ANIM_START");
    // The constructor stopped the clips inside as well, so starting awaMC alone would not be
    // enough.
    McUtil::playAllClips(awaMC);
  }

 private:
  rt::MovieClip& awaMC = child("_awaMC");
};

// Four glasses, each filled from two fruits when the lever is pulled. Glass n wants colour n, and
// a wrong round drains away again.
class BOX_PAINTER_JUICE final : public BOX_BASE {
 public:
  BOX_PAINTER_JUICE() {
    clickManager.addEventListener(leverHitAreaMC, latching(leverFlg, LEVER_ON));
    latchBoxTaps();
  }

  void play_loop() override {
    // Both flags are taken on every pass, whatever the status, so a tap or pull made during a
    // round is dropped and not saved up for the next. If both come together while waiting, the
    // pull wins.
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    const bool pulled = take(leverFlg) == LEVER_ON;
    switch (statusFlg) {
      case STATUS_MIXING:
        stepMovers();
        if (!anyMoving()) clearCheck();
        break;
      case STATUS_DILAY:
        if (countUp(delayCnt, pourFrame)) startDraining();
        break;
      case STATUS_DRAINAGE:
        stepMovers();
        if (!anyMoving()) awaitOrder();
        break;
      default:
        if (pulled) {
          mixingCheck();
        } else if (tapped) {
          touchCheck();
        }
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STATUS_MIXING = 100;
  static constexpr int STATUS_DILAY = 101;
  static constexpr int STATUS_DRAINAGE = 102;
  static constexpr int LEVER_ON = 2;
  static constexpr int GLASS_MAX = 4;
  static constexpr double DRAIN_LENGTH = 190;
  // The order matters: the first four are what glasses 1 to 4 want, and each number also ends the
  // name of its liquid's picture.
  enum Colour { PURPLE = 1, GREEN, RED, ORANGE, BLUE, YELLOW };

  void touchCheck() {
    for (BasePanelMC& fruit : PANEL_ARR) {
      if (!fruit.hitTestBounds(touchPoint)) continue;
      fruit.nextPanelNo();
      playSE("SE_WOOD_TAP");
    }
  }

  void mixingCheck() {
    for (int glass : LIQUID_ARR.numbers()) {
      // The two fruits, numbered 1 to 3, serve as row and column. Strawberry and blueberry in
      // glass 1 give {1, 3}, which is PURPLE, the colour that glass wants. The table is symmetric,
      // so it does not matter which fruit is on which side.
      const Cell fruits{PANEL_ARR[{glass, 1}].getPanelNo(), PANEL_ARR[{glass, 2}].getPanelNo()};
      LIQUID_ARR[glass].changePanelNo(COLOR_MIXING_TABLE[fruits]);
      LIQUID_ARR[glass].startAwaAnim();
    }
    moveLiquidsTo(liquidStartPosY);
    // This also hides the hit area, so the lever cannot be pulled again until awaitOrder brings it
    // back.
    showLever(true);
    changeSceneMode(STATUS_MIXING);
    playSE("SE_SROT");
    playSE("SE_WATER_IN");
  }

  void clearCheck() {
    if (panelNumbers(LIQUID_ARR) == Numbered<int>{PURPLE, GREEN, RED, ORANGE}) {
      solved();
      // awaitOrder is not used here, so the lever stays down and the glasses stay full until a
      // reset.
      changeSceneMode(STATUS_TAIKI);
    } else {
      // Each wait has to count from nothing, not from where the last one stopped.
      delayCnt = 0;
      changeSceneMode(STATUS_DILAY);
    }
  }

  void startDraining() {
    moveLiquidsTo(liquidEndPosY);
    changeSceneMode(STATUS_DRAINAGE);
    playSE("SE_WATER_IN");
  }

  void awaitOrder() {
    showLever(false);
    changeSceneMode(STATUS_TAIKI);
  }

  void moveLiquidsTo(double y) {
    for (int glass : LIQUID_ARR.numbers()) {
      // Each liquid keeps its own x and moves in y alone.
      MOVE_ARR[glass].moveSetGradually(LIQUID_ARR[glass], LIQUID_ARR[glass].x(), y, pourFrame);
    }
  }

  void showLever(bool pulled) {
    leverOnMC.setVisible(pulled);
    leverOffMC.setVisible(!pulled);
    leverHitAreaMC.setVisible(!pulled);
  }

  // The movers are left as they are. Nothing steps them before the next pour replaces their
  // motions.
  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (BasePanelMC& liquid : LIQUID_ARR) {
      liquid.resetPanel();
      // The liquid is left at its drained height, so that the first pour after a reset rises just
      // as later ones do.
      liquid.setY(liquidEndPosY);
    }
    for (BasePanelMC& fruit : PANEL_ARR) fruit.resetPanel();
    // A reset may come in the middle of a pour, with the sound still running.
    soundMaster.stopSE("SE_WATER_IN");
    awaitOrder();
  }

  // Rows and columns are strawberry, lemon and blueberry.
  const Grid<int> COLOR_MIXING_TABLE{{RED, ORANGE, PURPLE},  //
                                     {ORANGE, YELLOW, GREEN},
                                     {PURPLE, GREEN, BLUE}};
  const Grid<BasePanelMC&> PANEL_ARR = grid<BasePanelMC>("_panel{}{}MC", GLASS_MAX, 2);
  const Panels LIQUID_ARR = numbered<BasePanelMC>("_liquid{}MC", GLASS_MAX);
  const Movers MOVE_ARR = makeMovers(GLASS_MAX);
  rt::MovieClip& leverOffMC = art("_leverOffMC");
  rt::MovieClip& leverOnMC = art("_leverOnMC");
  rt::MovieClip& leverHitAreaMC = child("_leverHitAreaMC");
  const int pourFrame = steps(2);
  // Taken once from the art, before any reset lowers the liquids. Glass 1 sets the full height for
  // all four, so LIQUID_ARR has to be declared above.
  const double liquidStartPosY = std::trunc(LIQUID_ARR[1].y());
  const double liquidEndPosY = liquidStartPosY + DRAIN_LENGTH;

  int leverFlg = 0;
};

const rt::ClipClass<JuicePanelMC> panelClass;
const rt::ClipClass<JuiceLiquidMC> liquidClass;
const rt::ClipClass<BOX_PAINTER_JUICE> boxClass;

}  // namespace
