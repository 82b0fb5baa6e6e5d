/*
 * Builds its tiles once, then carries a choice from a tile to the scene in two stages. A press
 * only notes the number in themeChangeFlg. The next play_loop takes it, raises
 * themeChangeOrderFlg, marks the new tile and starts closing, so nothing changes in the middle of
 * a pointer event.
 */
#include "game/pop/ThemePop.h"

#include <cstdlib>

#include "app/Main.h"
#include "framework/input/ButtonManager.h"
#include "game/Pro.h"
#include "game/pop/ThemePopBoxMC.h"

namespace {

constexpr int COLUMNS = 4;

int wholeSize(double coordinate) { return std::abs(static_cast<int>(coordinate)); }

const rt::ClipClass<ThemePop> popClass;

}  // namespace

ThemePop::ThemePop() : lastThemeNo(Tables::themeNoOf(main->pro->getLastStageNo())) {
  addCloseButton();
  buildGrid();
  frameEnd();
}

void ThemePop::buildGrid() {
  // Three placed tiles show where the grid begins and how far apart its columns and rows are.
  rt::MovieClip& area = child("_boxDialogMC");
  auto& first = area.child<ThemePopBoxMC>("_waku1MC");
  auto& beside = area.child<ThemePopBoxMC>("_waku2MC");
  auto& below = area.child<ThemePopBoxMC>("_waku3MC");
  const rt::Point origin = first.position();
  // Subtracts sizes without their signs, which suits columns left of the origin: -240 and -80 give
  // 240 - 80 = 160.
  const double columnPitch = wholeSize(origin.x) - wholeSize(beside.x());
  const double rowPitch = wholeSize(below.y()) - wholeSize(origin.y);
  // The samples may go only now that their positions have been read.
  for (ThemePopBoxMC* placed : {&first, &beside, &below}) placed->_remove();

  for (int themeNo = 1; themeNo <= main->gameTables->getThemeMax(); ++themeNo) {
    ThemePopBoxMC& tile = area.addChild(BOX_ARR.emplace_back(rt::make<ThemePopBoxMC>()));
    // Counts from 0: theme 6 gives 5 / 4, so row 1, column 1, the second tile of the second row.
    const auto [row, column] = std::div(themeNo - 1, COLUMNS);
    tile.setName("_theme" + std::to_string(themeNo) + "Btn");
    tile.setPosition(origin + rt::Point{column * columnPitch, row * rowPitch});
    main->buttonManager->addEventListenerDownUp(
        tile, [this, themeNo](const rt::PointerEvent&) { onTheme(themeNo); }, PRESS_SCALE);
    // Must follow setPosition, because it saves the present y as the place to rise to.
    tile.resetMovePoint();
    tile.openedCheck(themeNo);
    // Valid only after openedCheck, which sets the flag.
    if (tile.getNewMarkFlg()) ++newMarkNum;
  }
}

void ThemePop::popOpen() {
  openCommon();
  for (const auto& tile : BOX_ARR) tile->setOpenProsess();
}

void ThemePop::onTheme(int themeNo) {
  // Presses during the opening or closing animation are dropped.
  if (!isPlaying()) themeChangeFlg = themeNo;
}

void ThemePop::play_loop() {
  if (!isOpen()) return;
  for (const auto& tile : BOX_ARR) tile->play_loop();

  // Reads and clears in one step, so a press is handled once.
  const int chosen = std::exchange(themeChangeFlg, 0);
  // Choosing the theme already in use does nothing, and the chooser stays open.
  if (chosen > 0 && chosen != lastThemeNo) {
    themeChangeOrderFlg = lastThemeNo = chosen;
    for (const auto& tile : BOX_ARR) tile->selectedCheck(chosen);
    closeProsess();
  }
  BasePop::play_loop();
}

void ThemePop::closeProsess() {
  // The tiles sink by their own moves while the popup closes.
  for (const auto& tile : BOX_ARR) tile->setCloseProsess();
  closeCommon();
}

void ThemePop::_remove() {
  BasePop::_remove();
  for (const auto& tile : BOX_ARR) tile->_remove();
  BOX_ARR.clear();
}
