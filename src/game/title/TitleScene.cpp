/*
 * Sets up the title screen and answers its buttons. Each listener only stores its button in
 * buttonFlg; the next play_loop takes it out, moves the existing pop-ups on and hands it to act.
 * The box and the start button store the same value, so both lead to the select scene.
 * sceneModeFlg is MODE_END until _start is done and again after the start, and steps then merely
 * empty buttonFlg.
 */
#include "game/title/TitleScene.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/SceneController.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"
#include "game/Pro.h"
#include "game/pop/LineAtPop.h"
#include "game/pop/SharePop.h"
#include "game/select/BoxMC.h"
#include "game/select/SelectScene.h"
#include "save/BaseSharedObject.h"
#include "services/SysUtil.h"

TitleScene::TitleScene() : boxMC(child<BoxMC>("_boxMC")) {}

void TitleScene::_start() {
  frameStep.start();
  Tutility::toEnabled(child("_titleLogoMC"), false);
  boxMC.changeBoxBmp(main->pro->getLastStageNo());
  main->myClickManager->addEventListener(boxMC, latch(Button::BUTTON_START));

  // Only the first entry names std::pair: it gives the list its element type, and the plain braces
  // after it convert to that.
  for (const auto& [name, button] : {std::pair{"_startBtn", Button::BUTTON_START},
                                     {"_shareBtn", Button::BUTTON_SHARE},
                                     {"_lineBtn", Button::BUTTON_LINE},
                                     {"_osusumeBtn", Button::BUTTON_OSUSUME},
                                     {"_privacyBtn", Button::BUTTON_PRIVACY}}) {
    main->buttonManager->addEventListenerDownUp(child(name), latch(button), PRESS_SCALE);
  }
  // The step sounds the start, so that a tap on the box sounds the same.
  main->buttonManager->changeSoundEfect(child("_startBtn"), "");

  if (main->adManager->zengamenCnt == 0) main->adManager->showJishaZengamen();
  main->soundMaster->playBGM("BGM_MAIN");
  sceneModeFlg = Mode::MODE_TAIKI;
}

// The listener keeps a pointer to this scene, so it must not be called once the scene is gone.
rt::PointerListener TitleScene::latch(Button button) {
  return [this, button](const rt::PointerEvent&) { buttonFlg = button; };
}

void TitleScene::play_loop() {
  const Button button = std::exchange(buttonFlg, Button::NONE);
  if (sceneModeFlg == Mode::MODE_END) return;
  // The pop-ups move before act runs, so one that is made in this step gets its first play_loop in
  // the next.
  popLoop();
  act(button);
}

void TitleScene::popLoop() {
  if (sharePop) sharePop->play_loop();
  if (lineAtPop) lineAtPop->play_loop();
}

void TitleScene::act(Button button) {
  switch (button) {
    case Button::NONE: break;
    case Button::BUTTON_START:
      main->soundMaster->playSE("SE_BUTTON");
      // Later steps return early, so another press cannot ask for the scene again.
      sceneModeFlg = Mode::MODE_END;
      main->sceneController->toScene(sceneClassOf<SelectScene>());
      break;
    case Button::BUTTON_SHARE:
      // Made on the first tap and kept for later ones, so the contents are set once per visit to
      // this scene.
      if (!sharePop) {
        sharePop = rt::make<SharePop>();
        addChild(sharePop).changeContents(main->pro->getLastStageNo());
      }
      reportFirstTap("titleFriendShare", "TitleFriendShare");
      sharePop->popOpen();
      break;
    case Button::BUTTON_LINE:
      if (!lineAtPop) lineAtPop = addChild(rt::make<LineAtPop>());
      reportFirstTap("titleLineAt", "TitleLineAt");
      lineAtPop->popOpen();
      break;
    case Button::BUTTON_OSUSUME:
      reportFirstTap("titleJishaWall", "TitleJishaWall");
      main->adManager->showJishaWall();
      break;
    case Button::BUTTON_PRIVACY: SysUtil::openPrivacyPolicy(); break;
  }
}

// Sends the event for the first tap only. That call stores 1 under the key and flushes it before
// sending; any later call finds a value other than 0 and returns.
void TitleScene::reportFirstTap(std::string_view saveKey, std::string_view eventName) {
  if (main->so->data[saveKey].toInt() != 0) return;
  main->so->data.set(saveKey, 1);
  main->so->flush();
  SysUtil::sendEventUnique(eventName);
}

void TitleScene::_delete() {
  boxMC._remove();
  if (sharePop) sharePop->_remove();
  if (lineAtPop) lineAtPop->_remove();
  BaseScene::_delete();
}
