#pragma once

#include <array>
#include <optional>

#include "runtime/core/Geometry.h"
#include "runtime/core/Ref.h"
#include "runtime/system/FrameListener.h"

class EffectMC;

// Plays a ripple wherever the player taps, except over the curtain and over advertisements.
class TapEffectManager {
 public:
  static constexpr int TAP_EFFECT_MAX = 30;

  explicit TapEffectManager(bool enable = true);
  ~TapEffectManager();

  void effectEnable();
  void effectDisable();
  bool isEffectEnabled() const { return _isEffectEnabled; }
  void effectAllStop();

 private:
  void play_loop();

  std::array<rt::Ref<EffectMC>, TAP_EFFECT_MAX> effects;
  std::optional<rt::Point> tapPos;  // The last tap of this frame.
  bool _isEffectEnabled = true;
  rt::Connection clickListener;
  rt::FrameListener loop{[this] { play_loop(); }};
};
