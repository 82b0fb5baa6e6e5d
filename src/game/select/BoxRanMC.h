#pragma once

#include <array>

#include "framework/display/MyMove.h"
#include "game/Tables.h"
#include "runtime/display/MovieClip.h"

class BoxMC;
class Main;

// The carousel: one theme's ten boxes in a row, which slides to put one of them in the centre.
class BoxRanMC final : public rt::MovieClip {
 public:
  BoxRanMC();

  void changeAllBoxBmp(int newThemeNo);
  // Jumps to the box that was played last if it is in this theme, and else to the first.
  void resetCenterBox();
  // Both change the centre at once, and glide there from wherever the row stands.
  void startRight() { glideTo(centerNo + 1); }
  void startLeft() { glideTo(centerNo - 1); }
  // The row leaves to the left and comes in from the right.
  void changeBoxRanOutSide();
  void changeBoxRanInSide();
  void play_loop() { ranMove.play_loop(); }
  void _remove();

  // The centre box's position in the row, from 1.
  int getCenterNo() const { return centerNo; }
  int getCenterStageNo() const { return stageNoAt(centerNo); }

 private:
  BoxMC& box(int position) const;
  int stageNoAt(int position) const;
  double restingX() const;
  void glideTo(int position);
  void allMaidChange();
  void allVisibleChange();

  Main* const main;
  std::array<rt::Ref<BoxMC>, Tables::ONE_THEME_MAX> BOX_ARR;
  MyMove ranMove;
  int centerNo = 1;
  int themeNo = 0;
};
