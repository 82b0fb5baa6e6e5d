#pragma once

#include "game/pop/BasePop.h"

// Thanks the player who has opened every box, once in each run.
class AllClearPop final : public BasePop {
 public:
  AllClearPop() { addCloseButton(); }
};
