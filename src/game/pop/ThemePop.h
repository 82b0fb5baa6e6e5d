#pragma once

#include <vector>

#include "game/pop/BasePop.h"

class ThemePopBoxMC;

// The theme chooser: a grid of one tile for each theme.
class ThemePop final : public BasePop {
 public:
  ThemePop();

  void popOpen() override;
  void play_loop() override;
  void _remove() override;

  // How many themes were new when the chooser was built.
  int getNewMarkNum() const { return newMarkNum; }

  // The number of the theme that the player chose, or 0. The scene clears it as it takes the order.
  int themeChangeOrderFlg = 0;

 private:
  void buildGrid();
  void onTheme(int themeNo);
  void closeProsess() override;

  std::vector<rt::Ref<ThemePopBoxMC>> BOX_ARR;
  int themeChangeFlg = 0;
  int lastThemeNo;
  int newMarkNum = 0;
};
