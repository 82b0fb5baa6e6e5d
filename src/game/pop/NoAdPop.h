#pragma once

#include "game/pop/BasePop.h"

// Tells the player, over the hint popup, that no video could be shown.
class NoAdPop final : public BasePop {
 public:
  NoAdPop() { addCloseButton(); }

  // Closes without the animation, unless one is playing.
  void popClose() {
    if (isOpen() && !isPlaying()) frameEnd();
  }
};
