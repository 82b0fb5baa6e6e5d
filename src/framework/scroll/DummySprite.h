#pragma once

#include "runtime/display/Sprite.h"

// An unseen rectangle that makes its container take pointer input wherever it lies.
class DummySprite final : public rt::Sprite {
 public:
  void _start(rt::Sprite& user, double positionX = -100, double positionY = -100,
              double _width = 840, double _height = 1160, int layerIndex = 0);
  void _remove();
};
