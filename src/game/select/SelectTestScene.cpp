/*
 * Shows a single scenery and steps it by hand with two buttons. _start builds the scenery and
 * wires the buttons, which only store their value; play_loop takes that value and passes the next
 * step number to the scenery. If the scenery cannot be made, the scene hands over to SelectScene.
 */
#include "game/select/SelectTestScene.h"

#include "app/Main.h"
#include "framework/SceneController.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "game/Pro.h"
#include "game/select/SelectScene.h"
#include "themes/THEME_BASE.h"
#include "util/Log.h"

void SelectTestScene::_start() {
  frameStep.start();
  for (const char* name : {"_logoMC", "_themeContainerMC", "_themeWakuMC"}) {
    Tutility::toEnabled(child(name), false);
  }
  rt::MovieClip& container = child("_themeContainerMC");
  main->mcInBmpDisposer->deleteDisplayObject(container, /*removeFromParent=*/false);

  themeMC = THEME_BASE::create("STORE");
  if (!themeMC) {
    Log::logError("SelectTestScene", "The theme STORE has no scenery.");
    main->sceneController->toScene(sceneClassOf<SelectScene>());
    // themeMC is empty and the mode is still MODE_END, so play_loop does nothing until the scene
    // is replaced.
    return;
  }
  container.addChild(themeMC).animAllStart();

  const auto addButton = [this](std::string_view name, Button button) {
    main->buttonManager->addEventListenerDownUp(
        child(name), [this, button](const rt::PointerEvent&) { buttonFlg = button; }, PRESS_SCALE);
  };
  addButton("_leftBtn", Button::BUTTON_LEFT);
  addButton("_rightBtn", Button::BUTTON_RIGHT);
  sceneModeFlg = Mode::MODE_TAIKI;
}

void SelectTestScene::play_loop() {
  const Button button = std::exchange(buttonFlg, Button::NONE);
  if (themeMC) themeMC->play_loop();
  if (sceneModeFlg == Mode::MODE_END) return;

  // Past the mode check themeMC is certain to exist. Both buttons count on the same animCnt: a
  // left press followed by a right one asks for steps 1 and 2.
  if (button == Button::BUTTON_LEFT) {
    themeMC->animStartEndCall(++animCnt);
    themeMC->animAllStop();
    themeMC->animAllStart();
  } else if (button == Button::BUTTON_RIGHT) {
    themeMC->animStartCall(++animCnt);
  }
  main->pro->_loop();
}

void SelectTestScene::_delete() {
  if (themeMC) themeMC->_remove();
  BaseScene::_delete();
}
