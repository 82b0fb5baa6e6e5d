#pragma once

#include <string_view>

#include "game/BaseScene.h"

class BoxMC;
class LineAtPop;
class SharePop;

// The first screen: the logo, the box that was played last, and the ways on from there.
class TitleScene final : public BaseScene {
 public:
  TitleScene();

  void _start() override;
  void play_loop() override;
  void popLoop();
  void _delete() override;

 private:
  enum class Mode { MODE_END, MODE_TAIKI };
  enum class Button {
    NONE,
    BUTTON_START,
    BUTTON_SHARE,
    BUTTON_LINE,
    BUTTON_OSUSUME,
    BUTTON_PRIVACY
  };

  rt::PointerListener latch(Button button);
  void act(Button button);
  void reportFirstTap(std::string_view saveKey, std::string_view eventName);

  BoxMC& boxMC;
  rt::Ref<SharePop> sharePop;
  rt::Ref<LineAtPop> lineAtPop;
  Mode sceneModeFlg = Mode::MODE_END;
  Button buttonFlg = Button::NONE;
};
