#pragma once

#include <string>

#include "game/BaseScene.h"

class BOX_BASE;
class HeaderMC;
class HeaderOtherMC;
class HintAnserPop;
class LineAtPop;
class MemoPop;
class MenuPop;
class ResultPop;
class SharePop;

// The play screen: the selected stage's box under two headers, with the reset, memo and clear
// buttons. It makes each popup when that is first needed, and keeps it until the scene ends.
class GameScene final : public BaseScene {
 public:
  GameScene();

  void _start() override;
  void play_loop() override;
  void _delete() override;

  // The name under which a stage's box class is registered, such as "BOX_STAR_PUSH".
  static std::string boxClassName(int stageNo);
  // Null before the start, after the teardown, and for a stage that has no box class.
  BOX_BASE* box() const;

 private:
  enum class Button { NONE, BUTTON_RESET, BUTTON_CLEAR, BUTTON_MEMO };
  enum class Mode { MODE_END, MODE_TAIKI };

  void addButton(rt::MovieClip& button, Button code);
  void stepHeaders();
  void stepBox();
  void stepPopups();
  void stepResult();
  void stepMenu();
  void actOn(Button button);

  // Makes the popup if need be, beneath the headers and the menu so that those stay usable.
  template <class Pop>
  Pop& underHeaders(rt::Ref<Pop>& pop);
  // Makes the popup if need be, and puts it above everything else.
  template <class Pop>
  Pop& onTop(rt::Ref<Pop>& pop);
  template <class Scene>
  void leaveFor();

  const int saHeight;
  rt::MovieClip& haikeiMC = child("_haikeiMC");
  rt::MovieClip& boxContainerMC = child("_boxContainerMC");
  rt::MovieClip& clearBtn = child("_clearBtn");
  rt::MovieClip& resetBtn = child("_resetBtn");
  rt::MovieClip& memoBtn = child("_memoBtn");
  HeaderMC& headerMC;
  HeaderOtherMC& headerOtherMC;

  Button buttonFlg = Button::NONE;
  Mode sceneModeFlg = Mode::MODE_END;
  int stageSelectNo = 0;
  std::string stageSelectTheme;
  rt::Ref<BOX_BASE> boxMC;
  rt::Ref<HintAnserPop> hintAnserPop;
  rt::Ref<MenuPop> menuPop;
  rt::Ref<MemoPop> memoPop;
  rt::Ref<ResultPop> resultPop;
  rt::Ref<LineAtPop> lineAtPop;
  rt::Ref<SharePop> sharePop;
};
