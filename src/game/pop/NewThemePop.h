#pragma once

#include "game/pop/BasePop.h"

// Tells the player, once, that there are more themes. It has no button: the select scene raises its
// theme button above the notice, and closes the notice when that is pressed.
class NewThemePop final : public BasePop {
 public:
  void popOpen() override;
};
