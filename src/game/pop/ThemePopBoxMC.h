#pragma once

#include "framework/display/MyMove.h"
#include "game/Tables.h"
#include "runtime/display/MovieClip.h"

class Main;

// One tile of the theme chooser. It shows whether its theme is locked, new, finished or current.
class ThemePopBoxMC final : public rt::MovieClip {
 public:
  ThemePopBoxMC();

  // Takes the present y as the tile's place in the grid.
  void resetMovePoint() { moveTopPosY = y(); }
  // Sets the tile up for a theme. A number beyond the table hides it.
  void openedCheck(int newThemeNo);
  // Marks the tile as current, or as not. 0 stands for the theme of the stage played last.
  void selectedCheck(int currentThemeNo = 0);
  // The tile rises to its place from below the screen, and sinks back.
  void setOpenProsess();
  void setCloseProsess();
  void play_loop() { myMove.play_loop(); }
  void _remove();

  MyMove::Kind getMoveFlg() const { return myMove.getMoveFlg(); }
  bool getNewMarkFlg() const { return newMarkFlg; }

 private:
  Tables::StageStat firstStageStat() const;
  void clearedCheck();

  Main* const main;
  rt::MovieClip& unopenedWakuMC = child("_unopenedWakuMC");
  rt::MovieClip& openedWakuMC = child("_openedWakuMC");
  rt::MovieClip& selectedWakuMC = child("_selectedWakuMC");
  rt::MovieClip& themeMC = child("_themeMC");
  rt::MovieClip& newMarkMC = child("_newMarkMC");
  rt::MovieClip& clearMarkMC = child("_clearMarkMC");
  MyMove myMove;
  double moveTopPosY = 0;
  int themeNo = 0;
  bool newMarkFlg = false;
};
