/*
 * Takes a banner through a small state machine: play_loop counts steps in the two delay states and
 * drives myMover in the two sliding ones. startThemeClear sets it going, and STATUS_WAIT is idle.
 * Every change of state goes through enter, which zeroes the counter that both delays share.
 */
#include "game/select/ThemeClearMC.h"

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "framework/sound/SoundMaster.h"

namespace {

constexpr double EXIT_FACTOR = 0.5;

const rt::ClipClass<ThemeClearMC> bannerClass;

}  // namespace

// The header's initialisers read both x positions before this body moves the clip. An x of 0 and a
// width of 640 give -640 as the place to wait.
ThemeClearMC::ThemeClearMC()
    : main(Main::getInstance()), delay1Max(main->fps / 2), delay2Max(main->fps * 5) {
  Tutility::toEnabled(*this, false);
  hide();
  setX(initialPositionX);
}

void ThemeClearMC::startThemeClear() { enter(Status::STATUS_DELAY_1); }

void ThemeClearMC::themeClearSkip() {
  // A banner in STATUS_EXIT is already leaving, so its move is not set again.
  if (statusFlg == Status::STATUS_ADMISSION || statusFlg == Status::STATUS_DELAY_2) slideOut();
}

void ThemeClearMC::play_loop() {
  switch (statusFlg) {
    case Status::STATUS_WAIT: break;
    case Status::STATUS_DELAY_1:
      if (++delayCnt >= delay1Max) slideIn();
      break;
    case Status::STATUS_ADMISSION:
      myMover.play_loop();
      if (!myMover.isMoving()) enter(Status::STATUS_DELAY_2);
      break;
    case Status::STATUS_DELAY_2:
      if (++delayCnt >= delay2Max) slideOut();
      break;
    case Status::STATUS_EXIT:
      myMover.play_loop();
      if (myMover.isMoving()) break;
      enter(Status::STATUS_WAIT);
      hide();
      break;
  }
}

void ThemeClearMC::_remove() {
  myMover._remove();
  main->mcInBmpDisposer->deleteDisplayObject(*this);
}

void ThemeClearMC::enter(Status status) {
  statusFlg = status;
  delayCnt = 0;
}

void ThemeClearMC::slideIn() {
  enter(Status::STATUS_ADMISSION);
  show();
  setX(initialPositionX);
  myMover.moveSet(*this, movingPositionX, y());
  main->soundMaster->playSE("SE_THEME_CLEAR");
}

void ThemeClearMC::slideOut() {
  enter(Status::STATUS_EXIT);
  myMover.moveSet(*this, initialPositionX, y(), EXIT_FACTOR);
}
