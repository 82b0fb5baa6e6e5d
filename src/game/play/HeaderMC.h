#pragma once

#include <optional>

#include "game/pop/MenuPop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

class Main;

// The game screen's top bar: the logo, the stage number, the menu button and the button that leads
// to our other apps.
class HeaderMC final : public rt::MovieClip {
 public:
  HeaderMC();

  void setStageNo(int stageNo);
  // Turns a press of the menu button into `menuFlg`.
  void play_loop();
  // The order has been carried out, so the button now offers the opposite.
  void openMenuPop();
  // The menu button's y on the stage.
  double getMenuPosY() const { return y() + menuBtn.y(); }
  void _remove();

  std::optional<MenuPop::Order> menuFlg;

 private:
  static constexpr int OFFERS_OPEN = 1;
  static constexpr int OFFERS_CLOSE = 2;

  Main& main;
  rt::TextField& stageNoTxt = child<rt::TextField>("_stageNoTxt");
  rt::MovieClip& menuBtn = child("_menuBtn");
  bool buttonFlg = false;
};
