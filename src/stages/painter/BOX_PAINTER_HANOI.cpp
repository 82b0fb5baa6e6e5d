/*
 * Passes taps to a TubeRack and draws what it answers. The rack holds the balls, the one picked up
 * and the rules for moving; the panels here are a picture of it, renewed after each accepted touch
 * and each reset. A first tap lifts a ball and a second sets it down, and the check for a sorted
 * rack follows the setting down.
 */
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/painter/TubeRack.h"

namespace {

struct HanoiPanelMC final : VanishingPanelMC {
  HanoiPanelMC() : VanishingPanelMC({.key = "PAINTER_HANOI_PANEL_"}) {}
};

// Twelve balls of paint, to be sorted into four tubes by way of a palette that holds two.
class BOX_PAINTER_HANOI final : public BOX_BASE {
 public:
  BOX_PAINTER_HANOI() { latchBoxTaps(); }

  void play_loop() override {
    if (take(buttonFlg) == BOX_TAPPED) touchCheck();
    BOX_BASE::play_loop();
  }

 private:
  // These numbers are also tube numbers, since TubeRack::isSorted compares a ball's paint with its
  // tube: yellow belongs in tube 1 and blue in tube 4.
  static constexpr int PANEL_YELLOW = 1;
  static constexpr int PANEL_GREEN = 2;
  static constexpr int PANEL_RED = 3;
  static constexpr int PANEL_BLUE = 4;

  void touchCheck() {
    for (int slot : PANEL_ARR.numbers()) {
      if (!PANEL_ARR[slot].hitTestBounds(touchPoint) || !rack.touch(slot)) continue;
      playSE("SE_WOOD_TAP");
      showRack();
      // A lifted ball ends the tap here, so that no overlapping slot further on can set it down at
      // once.
      if (rack.isHolding()) return;
      if (rack.isSorted()) solved();
    }
  }

  void showRack() {
    // One touch can change many slots, because lifting a ball also marks the places where it may
    // go.
    for (int slot : PANEL_ARR.numbers()) PANEL_ARR[slot].changePanelNo(rack.lookOf(slot));
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    rack = TubeRack(FIRST_PANEL_NO);
    showRack();
  }

  // Listed by slot, three to a tube from the bottom up, then the palette's two. Slot 4 is the
  // bottom of tube 2 and is drawn by panel 21.
  const Numbered<int> FIRST_PANEL_NO{PANEL_YELLOW,
                                     PANEL_GREEN,
                                     PANEL_BLUE,  //
                                     PANEL_GREEN,
                                     PANEL_RED,
                                     PANEL_RED,  //
                                     PANEL_RED,
                                     PANEL_GREEN,
                                     PANEL_BLUE,  //
                                     PANEL_BLUE,
                                     PANEL_YELLOW,
                                     PANEL_YELLOW,  //
                                     TubeRack::PANEL_HIDE,
                                     TubeRack::PANEL_HIDE};
  const Panels PANEL_ARR =
      listed<BasePanelMC>("_panel{}MC", {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43, 51, 52});

  TubeRack rack{FIRST_PANEL_NO};
};

const rt::ClipClass<HanoiPanelMC> panelClass;
const rt::ClipClass<BOX_PAINTER_HANOI> boxClass;

}  // namespace
