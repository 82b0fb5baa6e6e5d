#pragma once

#include "framework/display/MyMove.h"
#include "runtime/display/MovieClip.h"

class Main;

// The banner for a finished theme: it waits, slides in from the left, holds, and slides back out.
class ThemeClearMC final : public rt::MovieClip {
 public:
  ThemeClearMC();

  void startThemeClear();
  // Sends the banner away if it is coming in or holding.
  void themeClearSkip();
  void play_loop();
  void _remove();

 private:
  enum class Status { STATUS_WAIT, STATUS_DELAY_1, STATUS_ADMISSION, STATUS_DELAY_2, STATUS_EXIT };

  void enter(Status status);
  void slideIn();
  void slideOut();

  Main* const main;
  const int delay1Max;
  const int delay2Max;
  const double movingPositionX = x();
  const double initialPositionX = x() - width();
  Status statusFlg = Status::STATUS_WAIT;
  int delayCnt = 0;
  MyMove myMover;
};
