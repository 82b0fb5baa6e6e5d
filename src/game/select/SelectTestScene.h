#pragma once

#include "game/BaseScene.h"

class THEME_BASE;

// A workbench for looking at one scenery: the left button shows its next step finished, the right
// one plays it. No screen leads here.
class SelectTestScene final : public BaseScene {
 public:
  void _start() override;
  void play_loop() override;
  void _delete() override;

 private:
  enum class Mode { MODE_END, MODE_TAIKI };
  enum class Button { NONE, BUTTON_LEFT, BUTTON_RIGHT };

  rt::Ref<THEME_BASE> themeMC;
  Mode sceneModeFlg = Mode::MODE_END;
  Button buttonFlg = Button::NONE;
  int animCnt = 0;
};
