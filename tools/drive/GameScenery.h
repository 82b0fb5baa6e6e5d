#pragma once

#include <string>

#include "themes/THEME_BASE.h"

namespace drive {

class GameDriver;

// One theme's scenery alone on the stage of a running game, treated as its two owners treat it.
class SceneryStand {
 public:
  static constexpr rt::Rect FRAME{-300, -250, 600, 500};

  // Launches the game with every box cleared.
  SceneryStand(GameDriver& game, std::string themeTag);
  ~SceneryStand();

  // Each replaces the scenery with a new one: as the select screen shows it after that many clears,
  // and as the result popup slides it in for a step.
  THEME_BASE& showState(int clears);
  THEME_BASE& prepareStep(int step);
  // One frame of the game, and of the scenery's own count.
  void advance();
  // Plays a step up to its end flag, and tells how many frames that took.
  int playStep(int step);

 private:
  void replace();
  void clear();

  GameDriver& game_;
  std::string themeTag_;
  rt::Ref<THEME_BASE> scenery_;
};

}  // namespace drive
