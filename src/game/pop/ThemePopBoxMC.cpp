/*
 * Draws a theme's state from the progress of its stages: the first stage decides whether it is
 * locked or new, and all of them together whether it is finished. openedCheck sets everything up,
 * and selectedCheck may be called again later to move the current mark. The rise and the sinking
 * both work from moveTopPosY, so resetMovePoint has to come before them.
 */
#include "game/pop/ThemePopBoxMC.h"

#include "app/Main.h"
#include "framework/display/BitmapDataMaster.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "game/Pro.h"
#include "runtime/display/Bitmap.h"

namespace {

constexpr double SINK_DEPTH = 745;
constexpr double RISE_FACTOR = 0.5;

const rt::ClipClass<ThemePopBoxMC> tileClass;

}  // namespace

ThemePopBoxMC::ThemePopBoxMC() : main(Main::getInstance()) {
  for (const auto& part : children()) Tutility::toEnabled(*part, false);
}

void ThemePopBoxMC::openedCheck(int newThemeNo) {
  themeNo = newThemeNo;
  // Starts with everything hidden, so the early returns below need to show only what they want.
  for (rt::MovieClip* part :
       {&unopenedWakuMC, &openedWakuMC, &selectedWakuMC, &themeMC, &newMarkMC, &clearMarkMC}) {
    part->hide();
  }
  // Only selectedCheck enables the tile again, so a locked one cannot be pressed.
  Tutility::toEnabled(*this, false);
  setVisible(themeNo <= main->gameTables->getThemeMax());
  if (!visible()) return;
  if (Tables::isLocked(firstStageStat())) {
    unopenedWakuMC.show();
    return;
  }
  newMarkFlg = firstStageStat() == Tables::STEP_NEW;
  newMarkMC.setVisible(newMarkFlg);
  clearedCheck();
  selectedCheck();
}

void ThemePopBoxMC::clearedCheck() {
  const int firstStageNo = Tables::firstStageNoOf(themeNo);
  bool allCleared = true;
  for (int offset = 0; offset < Tables::ONE_THEME_MAX; ++offset) {
    // A single stage that is not cleared makes this false for good.
    allCleared =
        allCleared && main->pro->checkStageStat(firstStageNo + offset) == Tables::STEP_CLEAR;
  }
  clearMarkMC.setVisible(allCleared);

  const std::string tag =
      (allCleared ? "CLEAR_" : "BEFORE_") + main->gameTables->getThemeTag(themeNo);
  // Empties the clip of its old picture but leaves it in the tile, ready for the new one.
  main->mcInBmpDisposer->deleteDisplayObject(themeMC, /*removeFromParent=*/false);
  themeMC.addChild(rt::make<rt::Bitmap>(main->bitmapDataMaster->getSelectThemeBmp(tag))).centre();
  themeMC.show();
}

void ThemePopBoxMC::selectedCheck(int currentThemeNo) {
  // A locked tile keeps the frame that openedCheck gave it.
  if (Tables::isLocked(firstStageStat())) return;
  if (currentThemeNo <= 0) currentThemeNo = Tables::themeNoOf(main->pro->getLastStageNo());
  const bool current = themeNo == currentThemeNo;
  selectedWakuMC.setVisible(current);
  openedWakuMC.setVisible(!current);
  // The current theme's tile is disabled, as there is nothing to change to.
  Tutility::toEnabled(*this, !current);
}

void ThemePopBoxMC::setOpenProsess() {
  // A tile whose place is y 100 starts at 845 and rises back to 100.
  setY(moveTopPosY + SINK_DEPTH);
  myMove.moveSet(*this, x(), moveTopPosY, RISE_FACTOR);
}

void ThemePopBoxMC::setCloseProsess() { myMove.moveSet(*this, x(), moveTopPosY + SINK_DEPTH); }

void ThemePopBoxMC::_remove() {
  // Ends the move before the tile that it drives is deleted.
  myMove._remove();
  main->mcInBmpDisposer->deleteDisplayObject(*this);
}

Tables::StageStat ThemePopBoxMC::firstStageStat() const {
  return main->pro->checkStageStat(Tables::firstStageNoOf(themeNo));
}
