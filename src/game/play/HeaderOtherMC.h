#pragma once

#include "runtime/display/MovieClip.h"

class Main;

// The hint and answer tabs. They stay above the hint popup and are its page switch.
class HeaderOtherMC final : public rt::MovieClip {
 public:
  HeaderOtherMC();

  // Turns a press of an idle tab into `hintFlg` or `anserFlg`.
  void play_loop();
  // The popup now shows that tab's page.
  void openHintPop();
  void openAnserPop();
  // The popup has closed.
  void resetButtonStatus();
  void _remove();

  bool hintFlg = false;
  bool anserFlg = false;

 private:
  enum class Button { NONE, BUTTON_HINT, BUTTON_ANSER };

  void addTab(rt::MovieClip& tab, Button code);

  Main& main;
  rt::MovieClip& hintBtn = child("_hintBtn");
  rt::MovieClip& answerBtn = child("_answerBtn");
  Button buttonFlg = Button::NONE;
};
