/*
 * Turns a press of the menu button into an order for the scene, with the button's current frame as
 * the only record of what it offers. The press is latched, play_loop makes it an order, and
 * openMenuPop flips the frame once the scene has obeyed.
 */
#include "game/play/HeaderMC.h"

#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "game/Pro.h"

namespace {

constexpr double PRESS_SCALE = 0.9;

const rt::ClipClass<HeaderMC> headerClass;

}  // namespace

HeaderMC::HeaderMC() : main(*Main::getInstance()) {
  main.buttonManager->addEventListenerDownUp(
      menuBtn, [this](const rt::PointerEvent&) { buttonFlg = true; }, PRESS_SCALE);
  main.buttonManager->addEventListenerDownUp(
      child("_zisyaBtn"), [this](const rt::PointerEvent&) { main.adManager->showJishaWall(); },
      PRESS_SCALE);
  Tutility::toEnabled(child("_logoMC"), false);
  Tutility::toEnabled(stageNoTxt, false);
  // getMenuPosY includes this shift: a bar moved from 0 to -40 with its button at 50 gives 10.
  setY(y() + main.pro->getStdY());
}

void HeaderMC::setStageNo(int stageNo) { stageNoTxt.setText(std::to_string(stageNo)); }

void HeaderMC::play_loop() {
  if (!std::exchange(buttonFlg, false)) return;
  // Frame 1 orders an opening and frame 2 a closing.
  menuFlg = menuBtn.currentFrame() == OFFERS_OPEN ? MenuPop::ORDER_OPEN : MenuPop::ORDER_CLOSE;
}

void HeaderMC::openMenuPop() {
  menuFlg.reset();
  menuBtn.gotoAndStop(menuBtn.currentFrame() == OFFERS_OPEN ? OFFERS_CLOSE : OFFERS_OPEN);
}

void HeaderMC::_remove() { main.mcInBmpDisposer->deleteDisplayObject(*this, false); }
