/*
 * Sorts pointer events into drags, a flip of the sun and taps on the digits. The listeners leave
 * one event in touchFlg for play_loop to take. A press may catch the meadow or the cloud, moves
 * then drag it within its range, and a release counts as a tap on the digits if nothing was
 * caught. Each part has a separate hit area, which the move functions carry along with it.
 */
#include <algorithm>
#include <cmath>

#include "framework/input/MyClickManager.h"
#include "stages/families/TapCycleBox.h"

namespace {

// Pictures 0 to 9 are digits, and 10 is a question mark.
struct BoyPanelMC final : PicturePanelMC {
  BoyPanelMC() : PicturePanelMC({.key = "LIFE_BOY_PANEL_", .min = 0, .max = 10, .reset = 10}) {
    resetPanelNo();
  }
};

// Insects to be counted on a pop-up page. Some are behind the cloud, some in a meadow that has to
// be pulled up, and one is on the back of the sun.
class BOX_LIFE_BOY final : public TapCycleBox {
 public:
  BOX_LIFE_BOY() : TapCycleBox({.sound = "SE_WOOD_TAP", .answer = {7, 5, 3, 1}}) {
    for (const char* name : {"_mountainLeftMC", "_mountainRightMC", "_topDummyMC"}) art(name);
    backgroundHitAreaMC.hide();
    slideCloudHitAreaMC.hide();
    sunHitAreaMC.hide();

    clickManager.addEventListenerDown(*this, latching(touchFlg, GAMEN_DOWN, touchPoint));
    clickManager.addEventListenerMove(*this, [this](const rt::PointerEvent& event) {
      // Without this test, a move that comes before play_loop has taken the press would overwrite
      // it, and the part would not be caught.
      if (slideChatchFlg == Catch::Nothing) return;
      touchFlg = GAMEN_MOVE;
      movePoint = event.stage;
    });
    // No point is stored on release, so touchPoint is still where the press was, and the tap is
    // judged there.
    clickManager.addEventListenerUP(*this, latching(touchFlg, GAMEN_UP));
    clickManager.addEventListenerOut(*this, latching(touchFlg, GAMEN_UP));
  }

  void play_loop() override {
    switch (take(touchFlg)) {
      case GAMEN_DOWN: touchSlideCheck(); break;
      case GAMEN_MOVE: touchMoveCheck(); break;
      case GAMEN_UP:
        // The catch is let go and tested in one go. A press and release within one step leave just
        // the release, which still counts as a tap.
        if (std::exchange(slideChatchFlg, Catch::Nothing) == Catch::Nothing) touchCheck(touchPoint);
        break;
    }
    BOX_BASE::play_loop();
  }

 private:
  enum class Catch { Nothing, Background, Cloud };

  static constexpr double BACKGROUND_SLIDE_LENGTH = 130;
  static constexpr double CLOUD_SLIDE_LENGTH = 100;
  static constexpr double SUN_HIT_LENGTH = 100;

  void touchSlideCheck() {
    if (backgroundHitAreaMC.hitTestBounds(touchPoint)) {
      catchAt(Catch::Background, pullingBackgroundMC.y());
    } else if (slideCloudHitAreaMC.hitTestBounds(touchPoint)) {
      catchAt(Catch::Cloud, slideCloudMC.x());
    } else if (sunCanFlip() && sunHitAreaMC.hitTestBounds(touchPoint)) {
      sunTurningMC.show();
      playSE("SE_PAKA");
    }
  }

  bool sunCanFlip() const {
    // The meadow must be pulled up by more than 100 of its 130. If it rests at y 300, the sun can
    // be flipped below y 200. Once turned, it stays so until the reset.
    return pullingBackgroundMC.y() < BACKGROUND_SLIDE_MAX - SUN_HIT_LENGTH &&
           !sunTurningMC.visible();
  }

  void catchAt(Catch part, double position) {
    slideChatchFlg = part;
    slideStandardPos = position;
    firstSePlayOrderFlg = true;
  }

  void touchMoveCheck() {
    // The flag is set at the catch and cleared here, so the sound plays once a drag, and not at
    // all without a move.
    if (std::exchange(firstSePlayOrderFlg, false)) playSE("SE_PAPER_SLIDE");
    // The drag is measured from the press and not from the last move. With the cloud caught at 50,
    // a drag of 130 stops at 150, and going back to 90 gives 140.
    const rt::Point dragged = movePoint - touchPoint;
    if (slideChatchFlg == Catch::Background) moveBackgroundTo(slideStandardPos + dragged.y);
    if (slideChatchFlg == Catch::Cloud) moveCloudTo(slideStandardPos + dragged.x);
  }

  void moveBackgroundTo(double y) {
    pullingBackgroundMC.setY(std::clamp(y, BACKGROUND_SLIDE_MIN, BACKGROUND_SLIDE_MAX));
    backgroundHitAreaMC.setY(pullingBackgroundMC.y() - BACKGROUND_HITAREA_INTERVAL);
  }

  void moveCloudTo(double x) {
    slideCloudMC.setX(std::clamp(x, CLOUD_SLIDE_MIN, CLOUD_SLIDE_MAX));
    slideCloudHitAreaMC.setX(slideCloudMC.x() + CLOUD_HITAREA_INTERVAL);
  }

  void boxResetProcess() override {
    TapCycleBox::boxResetProcess();
    slideChatchFlg = Catch::Nothing;
    firstSePlayOrderFlg = false;
    sunTurningMC.hide();
    // Going through the move functions brings the hit areas back as well.
    moveBackgroundTo(BACKGROUND_SLIDE_MAX);
    moveCloudTo(CLOUD_SLIDE_MIN);
  }

  rt::MovieClip& pullingBackgroundMC = art("_pullingBackgroundMC");
  rt::MovieClip& sunTurningMC = art("_pullingBackgroundMC._sunTurningMC");
  rt::MovieClip& sunHitAreaMC = art("_pullingBackgroundMC._sunHitAreaMC");
  rt::MovieClip& backgroundHitAreaMC = art("_backgroundHitAreaMC");
  rt::MovieClip& slideCloudMC = art("_slideCloudMC");
  rt::MovieClip& slideCloudHitAreaMC = art("_slideCloudHitAreaMC");

  const double BACKGROUND_SLIDE_MAX = std::trunc(pullingBackgroundMC.y());
  const double BACKGROUND_SLIDE_MIN = BACKGROUND_SLIDE_MAX - BACKGROUND_SLIDE_LENGTH;
  // The distance has lost its sign, so moveBackgroundTo relies on the hit area lying above the
  // meadow, and moveCloudTo on its lying to the right of the cloud.
  const double BACKGROUND_HITAREA_INTERVAL =
      std::trunc(std::abs(pullingBackgroundMC.y() - backgroundHitAreaMC.y()));
  const double CLOUD_SLIDE_MIN = std::trunc(slideCloudMC.x());
  const double CLOUD_SLIDE_MAX = CLOUD_SLIDE_MIN + CLOUD_SLIDE_LENGTH;
  const double CLOUD_HITAREA_INTERVAL =
      std::trunc(std::abs(slideCloudMC.x() - slideCloudHitAreaMC.x()));

  Catch slideChatchFlg = Catch::Nothing;
  double slideStandardPos = 0;  // Where the caught part stood, along the way that it slides.
  bool firstSePlayOrderFlg = false;
};

const rt::ClipClass<BoyPanelMC> panelClass;
const rt::ClipClass<BOX_LIFE_BOY> boxClass;

}  // namespace
