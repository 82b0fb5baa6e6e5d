/*
 * Slides six rows between the header button and their own places, and turns presses into flags or
 * direct calls. The scene must call setPosY before popOpen, because the rows start from startPosY.
 * After that play_loop does the work: rows move in, then presses count, then an ORDER_CLOSE sends
 * them back up.
 */
#include "game/pop/MenuPop.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/display/Tutility.h"
#include "game/Pro.h"

MenuPop::MenuPop() {
  // Codes 1 to 6 run without a gap and row() subtracts 1, so a new row needs both a code and a
  // place in the array.
  for (int code = BUTTON_STAGE_SELECT; code <= BUTTON_SE; ++code) {
    Tutility::toEnabled(row(code).moziMC, false);
    addButton(row(code).buttonMC, code);
  }
}

void MenuPop::setPosY(double menuButtonY) {
  constexpr double ABOVE_BUTTON = 11;
  // Converts a stage position to one inside the dialog: a button at 100 with the dialog at 40
  // gives 49.
  startPosY = menuButtonY - dialogMC->y() - ABOVE_BUTTON;
}

void MenuPop::popOpen() {
  openCommon();
  for (Row& each : rows) {
    each.clip.setAlpha(1);
    each.clip.setY(startPosY);
    each.move.moveSet(each.clip, each.clip.x(), each.endPosY, moveSpeed);
  }
  main->pro->changeSoundBgmMC(row(BUTTON_BGM).buttonMC, row(BUTTON_BGM).moziMC);
  main->pro->changeSoundSeMC(row(BUTTON_SE).buttonMC, row(BUTTON_SE).moziMC);
}

void MenuPop::popOpen(Order order) {
  if (order == ORDER_OPEN) return popOpen();
  closeCommon();
  for (Row& each : rows) each.move.moveSet(each.clip, each.clip.x(), startPosY, moveSpeed);
  stat = STAT_OUT;
}

void MenuPop::play_loop() {
  if (!isOpen()) return;
  // Taken on each step while open, but used only once the rows are at rest.
  const int button = takeButton();
  if (stat == STAT_TAIKI) {
    if (!isPlaying()) onButton(button);
    return;
  }
  for (Row& each : rows) {
    // Fades over four steps: 0.7, 0.4, 0.1, then held at 0.
    if (stat == STAT_OUT) each.clip.setAlpha(std::max(0.0, each.clip.alpha() - moveFadeSpeed));
    each.move.play_loop();
  }
  // The lowest row has the longest way.
  if (stat == STAT_IN && !row(BUTTON_SE).move.isMoving()) stat = STAT_TAIKI;
}

void MenuPop::onButton(int code) {
  switch (code) {
    case BUTTON_STAGE_SELECT: stageSelectFlg = true; break;
    case BUTTON_LINE_AT: lineAtFlg = true; break;
    case BUTTON_OSUSUME: main->adManager->showJishaWall(); break;
    case BUTTON_SHARE: shareFlg = true; break;
    case BUTTON_BGM: main->pro->changeSoundBgmFlg(row(code).buttonMC, row(code).moziMC); break;
    case BUTTON_SE: main->pro->changeSoundSeFlg(row(code).buttonMC, row(code).moziMC); break;
  }
}

void MenuPop::frameEnd() {
  BasePop::frameEnd();
  for (Row& each : rows) each.clip.setAlpha(1);
}
