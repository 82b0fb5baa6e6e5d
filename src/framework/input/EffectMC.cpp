/*
 * Plays a ripple at a given point and, when playLoop() finds it on its last frame, hides and parks
 * it for the next startAnim().
 */
#include "framework/input/EffectMC.h"

#include "framework/display/McUtil.h"
#include "framework/display/Tutility.h"

namespace {

constexpr double PARKED_X = 2000;

}  // namespace

EffectMC::EffectMC() { Tutility::toEnabled(*this, false); }

void EffectMC::startAnim(double x, double y) {
  _isDisp = true;
  gotoAndStop(1);
  // This clip is included, so it runs on from the frame just set.
  McUtil::playAllClips(*this);
  setPosition({x, y});
  show();
  raiseToTop();
}

void EffectMC::stopAnim() {
  _isDisp = false;
  hide();
  gotoAndStop(totalFrames());
  McUtil::stopAllClips(*this);
  setX(PARKED_X);
}

void EffectMC::playLoop() {
  // The flag keeps a parked ripple, which also rests on its last frame, from being stopped again.
  if (_isDisp && currentFrame() == totalFrames()) stopAnim();
}
