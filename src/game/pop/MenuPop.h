#pragma once

#include <array>
#include <string_view>

#include "framework/display/MyMove.h"
#include "game/pop/BasePop.h"

// The game screen's menu. Its rows drop from the header's menu button, which alone closes it.
class MenuPop final : public BasePop {
 public:
  enum class Order { ORDER_OPEN, ORDER_CLOSE };
  using enum Order;

  MenuPop();

  // Tells the menu where on the stage the menu button is.
  void setPosY(double menuButtonY);
  void popOpen() override;
  void popOpen(Order order);
  void play_loop() override;
  void frameEnd() override;

  // Orders for the game scene, which lowers the last two again.
  bool stageSelectFlg = false;
  bool lineAtFlg = false;
  bool shareFlg = false;

 private:
  static constexpr int STAT_IN = STAT_OPEN;
  static constexpr int STAT_TAIKI = 2;
  static constexpr int STAT_OUT = 3;

  // A row's code is its place in the menu.
  static constexpr int BUTTON_STAGE_SELECT = 1;
  static constexpr int BUTTON_LINE_AT = 2;
  static constexpr int BUTTON_OSUSUME = 3;
  static constexpr int BUTTON_SHARE = 4;
  static constexpr int BUTTON_BGM = 5;
  static constexpr int BUTTON_SE = 6;

  static constexpr double moveSpeed = 0.5;
  static constexpr double moveFadeSpeed = 0.3;

  struct Row {
    rt::MovieClip& clip;
    rt::MovieClip& buttonMC = clip.child("_buttonMC");
    rt::MovieClip& moziMC = clip.child("_moziMC");
    const double endPosY = clip.y();
    MyMove move;
  };

  Row makeRow(std::string_view name) const { return {dialogMC->child(name)}; }
  Row& row(int code) { return rows[code - 1]; }
  void onButton(int code) override;

  std::array<Row, 6> rows{makeRow("_stageSelectMC"), makeRow("_lineAtMC"), makeRow("_osusumeMC"),
                          makeRow("_shareMC"),       makeRow("_bgmMC"),    makeRow("_seMC")};
  double startPosY = 0;
};
