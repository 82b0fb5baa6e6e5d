#include <algorithm>

#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"

namespace {

// The button lies under a cloud that has to be dragged up first.
class BOX_STAR_SLIDE final : public BOX_BASE {
 public:
  BOX_STAR_SLIDE() {
    coverLightMC.hide();
    latchPresses(hitAreaMC, BUTTON_PUSH);
    // Sliding off the box is no release here: the cloud stays held until a finger lifts over it.
    clickManager.addEventListenerDown(*this, latching(touchFlg, GAMEN_DOWN, touchPoint));
    clickManager.addEventListenerUP(*this, latching(touchFlg, GAMEN_UP));
    clickManager.addEventListenerMove(*this, [this](const rt::PointerEvent& event) {
      if (!slideChatchFlg) return;
      touchFlg = GAMEN_MOVE;
      movePoint = event.stage;
    });
  }

  void play_loop() override {
    const int button = take(buttonFlg);
    const int touch = take(touchFlg);
    if (button == BUTTON_PUSH) {
      playSE("SE_SWITCH_DOWN");
      pushBtn.hide();
      solved();
      return;
    }

    if (touch == GAMEN_DOWN && coverDarkMC.hitTestBounds(touchPoint)) {
      slideChatchFlg = true;
    } else if (touch == GAMEN_MOVE) {
      moveCoverTo(slideStandardY + movePoint.y - touchPoint.y);
    } else if (touch == GAMEN_UP && slideChatchFlg) {
      slideChatchFlg = false;
      slideStandardY = coverDarkMC.y();
      return;
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int BUTTON_PUSH = 1;
  static constexpr double SLIDE_MIN_LIMIT = -82;

  void moveCoverTo(double y) {
    coverDarkMC.setY(std::clamp(y, SLIDE_MIN_LIMIT, SLIDE_MAX_LIMIT));
    // Judged where the cloud stops, so that a pull down past its rest cannot bare a covered star.
    hitAreaMC.setVisible(!hitAreaMC.hitTestObject(coverDarkMC));
  }

  // The star is out of play until the cloud is moved, wherever the cloud rests.
  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    coverDarkMC.setY(SLIDE_MAX_LIMIT);
    slideStandardY = SLIDE_MAX_LIMIT;
    hitAreaMC.hide();
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    hitAreaMC.hide();
    coverDarkMC.hide();
    showAt(coverLightMC, coverDarkMC.position());
  }

  rt::MovieClip& pushBtn = art("_pushBtn");
  rt::MovieClip& hitAreaMC = child("_pushButtonHitAreaMC");
  rt::MovieClip& coverDarkMC = art("_coverDarkMC");
  rt::MovieClip& coverLightMC = art("_coverLightMC");
  const double SLIDE_MAX_LIMIT = coverDarkMC.y();

  bool slideChatchFlg = false;
  double slideStandardY = SLIDE_MAX_LIMIT;  // Where the cloud was last let go.
};

const rt::ClipClass<BOX_STAR_SLIDE> boxClass;

}  // namespace
