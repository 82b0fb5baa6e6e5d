#pragma once

#include <functional>
#include <set>

#include "drive/GameDriver.h"

namespace drive {

struct Playthrough {
  // The stages after whose result the game is closed and launched again.
  std::set<int> restartsAfter;
  // Called in each box's game scene, as soon as the box has opened.
  std::function<void(int stageNo)> onOpened = [](int) {};

  // Plays from an empty save to the all-clear popup by pointer events alone, opening every box with
  // its own solution script. Throws Failure.
  void run(GameDriver& game) const;
};

}  // namespace drive
