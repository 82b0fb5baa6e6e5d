#pragma once

#include "runtime/display/MovieClip.h"

// One ripple of TapEffectManager's pool.
class EffectMC final : public rt::MovieClip {
 public:
  EffectMC();

  bool isDisp() const { return _isDisp; }
  void startAnim(double x, double y);
  void stopAnim();
  // Puts the ripple away once it has played to its end.
  void playLoop();

 private:
  bool _isDisp = false;
};
