#pragma once

#include "drive/Driver.h"

namespace drive {

class Script;

// A driver whose app is the game.
class GameDriver : public Driver {
 public:
  explicit GameDriver(Options options = {});

  // Teaches a script the commands that need the game.
  void defineCommands(Script& script);
};

}  // namespace drive
