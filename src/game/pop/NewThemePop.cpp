/*
 * Plays the sound only when the notice was not already open.
 */
#include "game/pop/NewThemePop.h"

#include "app/Main.h"
#include "framework/sound/SoundMaster.h"

void NewThemePop::popOpen() {
  if (isOpen()) return;
  main->soundMaster->playSE("SE_THEME_CLEAR");
  openAtOnce();
}
