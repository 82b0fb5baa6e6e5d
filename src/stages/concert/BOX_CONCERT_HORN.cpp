#include "framework/display/McUtil.h"
#include "stages/families/SwapBox.h"

namespace {

// A place on the antlers. Its timeline is the swing of the chime that hangs there.
class OrnamentMC final : public PicturePanelMC {
 public:
  OrnamentMC() : PicturePanelMC({.key = "CONCERT_HORN_PANEL_", .holder = "_bmpMC"}) {
    addFrameScript(SWING_END_FRAME, [this] { stop(); });
    rest();
  }

  // The picture hangs from its top edge.
  void changePanelNo(int no) override {
    PicturePanelMC::changePanelNo(no);
    panelBmp->setY(0);
  }

  void rest() {
    gotoAndStop(totalFrames());
    McUtil::stopAllClips(*this);
  }

 private:
  static constexpr int SWING_END_FRAME = 12;
};

// Six chimes on cords of six lengths, to be hung so that all of them touch one string.
class BOX_CONCERT_HORN final : public SwapBox {
 public:
  BOX_CONCERT_HORN()
      : SwapBox({.panel = "_ornament{}MC",
                 .marker = "_selectMC",
                 .markerOffset = {0, -SELECT_LENGTH},
                 .sounds = {.exchange = "SE_PUT"},
                 .start = {1, 2, 3, 4, 5, 6},
                 .answer = {4, 3, 6, 1, 2, 5}}) {
    for (OrnamentMC& ornament : ORNAMENT_ARR) ornament.changePanelNo(1);
    latchBoxTaps();
  }

 private:
  static constexpr int ORNAMENT_MAX = 6;
  static constexpr double SELECT_LENGTH = 30;

  // A touch area is as long as its chime's cord, so it belongs to the chime and not to the place.
  rt::MovieClip& hitAreaOf(const OrnamentMC& ornament) const {
    return ORNAMENT_HITAREA_ARR[ornament.getPanelNo()];
  }

  void placeHitAreas() {
    for (OrnamentMC& ornament : ORNAMENT_ARR) hitAreaOf(ornament).setPosition(ornament.position());
  }

  bool isUnder(int no, rt::Point onStage) const override {
    return !ORNAMENT_ARR[no].isPlaying() && hitAreaOf(ORNAMENT_ARR[no]).hitTestBounds(onStage);
  }

  bool tapGoesOnAfter(Outcome outcome) const override { return outcome == Outcome::Unselected; }

  void exchange(int selected, int other) override {
    SwapBox::exchange(selected, other);
    playFrom(ORNAMENT_ARR[selected]);
    playFrom(ORNAMENT_ARR[other]);
    placeHitAreas();
  }

  void hakoOpen() override {
    SwapBox::hakoOpen();
    for (OrnamentMC& ornament : ORNAMENT_ARR) ornament.hide();
    branchMaskMC.hide();
  }

  void boxResetProcess() override {
    SwapBox::boxResetProcess();
    for (OrnamentMC& ornament : ORNAMENT_ARR) ornament.rest();
    placeHitAreas();
  }

  const Numbered<OrnamentMC&> ORNAMENT_ARR = numbered<OrnamentMC>(rules.panel, ORNAMENT_MAX);
  const Clips ORNAMENT_HITAREA_ARR = arts("_ornament{}HitAreaMC", ORNAMENT_MAX);
  rt::MovieClip& branchMaskMC = art("_branchMaskMC");
};

const rt::ClipClass<OrnamentMC> panelClass;
const rt::ClipClass<BOX_CONCERT_HORN> boxClass;

}  // namespace
