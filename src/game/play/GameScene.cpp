/*
 * Runs one stage, from building its box to handing over to another scene. Presses and orders
 * arrive as flags, which play_loop consumes once a frame: the headers first, then the box, the
 * popups and last the scene's own button. The mode gates all of this, so nothing is stepped before
 * _start has built a box, nor in the frames after leaveFor. A popup pointer stays null until that
 * popup is first asked for.
 */
#include "game/play/GameScene.h"

#include <utility>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/SceneController.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/McUtil.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "framework/input/MyClickManager.h"
#include "game/Pro.h"
#include "game/Tables.h"
#include "game/play/HeaderMC.h"
#include "game/play/HeaderOtherMC.h"
#include "game/pop/HintAnserPop.h"
#include "game/pop/LineAtPop.h"
#include "game/pop/MemoPop.h"
#include "game/pop/MenuPop.h"
#include "game/pop/ResultPop.h"
#include "game/pop/SharePop.h"
#include "game/select/SelectScene.h"
#include "stages/BOX_BASE.h"
#include "util/Log.h"

namespace {

constexpr rt::Point BOX_POSITION{Main::stageWidth / 2.0, Main::stageHeight / 2.0};

// Null stands for both failures, a name that is not registered and a clip that is not a BOX_BASE,
// and _start treats the two alike.
rt::Ref<BOX_BASE> makeBox(const std::string& className) {
  if (!rt::ClipClassRegistry::has(className)) return nullptr;
  return dynamic_cast<BOX_BASE*>(rt::makeClip(className).get());
}

}  // namespace

template <class Pop>
Pop& GameScene::underHeaders(rt::Ref<Pop>& pop) {
  if (!pop) {
    pop = addChild(rt::make<Pop>());
    // The new popup has just landed above everything, so these calls rebuild the order from the
    // bottom up: popup, tabs, menu, top bar. Changing their sequence changes what covers what.
    headerOtherMC.raiseToTop();
    if (menuPop) menuPop->raiseToTop();
    headerMC.raiseToTop();
  }
  return *pop;
}

template <class Pop>
Pop& GameScene::onTop(rt::Ref<Pop>& pop) {
  if (!pop) pop = rt::make<Pop>();
  // A popup that is already a child is added again to bring it back to the top.
  return addChild(pop);
}

template <class Scene>
void GameScene::leaveFor() {
  sceneModeFlg = Mode::MODE_END;
  main->sceneController->toScene(sceneClassOf<Scene>());
}

GameScene::GameScene()
    : saHeight(-main->pro->getStdY()),
      headerMC(child<HeaderMC>("_headerMC")),
      headerOtherMC(child<HeaderOtherMC>("_headerOtherMC")) {}

std::string GameScene::boxClassName(int stageNo) {
  Tables& tables = *Main::getInstance()->gameTables;
  return "BOX_" + tables.getStageThemeTag(stageNo) + "_" + tables.getStageNameTag(stageNo);
}

BOX_BASE* GameScene::box() const { return boxMC.get(); }

void GameScene::_start() {
  frameStep.start();
  stageSelectNo = main->pro->getStageSelectNo();
  stageSelectTheme = main->gameTables->getStageThemeTag(stageSelectNo);
  Tutility::toEnabled(haikeiMC, false);
  headerMC.setStageNo(stageSelectNo);
  // Empties the container but leaves it in the tree, because the new box goes into it below.
  main->mcInBmpDisposer->deleteDisplayObject(boxContainerMC, false);

  boxMC = makeBox(boxClassName(stageSelectNo));
  if (!boxMC) {
    Log::logWarning("GameScene", "There is no box class " + boxClassName(stageSelectNo));
    // This leaves the mode at MODE_END, so play_loop returns before it can touch the null boxMC.
    leaveFor<SelectScene>();
    return;
  }
  boxMC->setPosition(BOX_POSITION);
  boxMC->boxResetOrder();
  boxContainerMC.addChild(boxMC);

  clearBtn.hide();
  // Follows the headers upwards: with getStdY() at -40, saHeight is 40 and a button at y 100 moves
  // to 60.
  resetBtn.setY(resetBtn.y() - saHeight);
  addButton(clearBtn, Button::BUTTON_CLEAR);
  addButton(resetBtn, Button::BUTTON_RESET);
  addButton(memoBtn, Button::BUTTON_MEMO);

  // Set only once the box and the buttons are ready, since this is what lets play_loop do its
  // work.
  sceneModeFlg = Mode::MODE_TAIKI;
  main->adManager->showFooter();
  main->adManager->setHouchiOn(false);
}

void GameScene::addButton(rt::MovieClip& button, Button code) {
  main->buttonManager->addEventListenerDownUp(
      button, [this, code](const rt::PointerEvent&) { buttonFlg = code; }, PRESS_SCALE);
}

void GameScene::play_loop() {
  // Taken before the mode is checked, so a press that comes while the scene is ending is
  // discarded.
  const Button button = std::exchange(buttonFlg, Button::NONE);
  if (sceneModeFlg == Mode::MODE_END) return;
  stepHeaders();
  stepBox();
  stepPopups();
  actOn(button);
  main->pro->_loop();
}

// An order for a popup that is still animating is dropped, and the later orders wait for a frame.
void GameScene::stepHeaders() {
  headerMC.play_loop();
  headerOtherMC.play_loop();

  if (std::exchange(headerOtherMC.hintFlg, false)) {
    if (underHeaders(hintAnserPop).isPlaying()) return;
    hintAnserPop->popHintOpen();
    headerOtherMC.openHintPop();
  }
  if (std::exchange(headerOtherMC.anserFlg, false)) {
    if (underHeaders(hintAnserPop).isPlaying()) return;
    hintAnserPop->popAnserOpen();
    headerOtherMC.openAnserPop();
  }
  if (const auto order = std::exchange(headerMC.menuFlg, std::nullopt)) {
    if (!menuPop) {
      onTop(menuPop).setPosY(headerMC.getMenuPosY());
      headerMC.raiseToTop();
    }
    // Returning here skips openMenuPop, so the menu button keeps its frame and the next press asks
    // for the same thing again.
    if (menuPop->isPlaying()) return;
    menuPop->popOpen(*order);
    headerMC.openMenuPop();
  }
}

void GameScene::stepBox() {
  boxMC->play_loop();
  if (std::exchange(boxMC->clearFlg, false)) {
    clearBtn.show();
    memoBtn.hide();
  }
}

// The result, friend-link and share popups each hold back the popups that they cover.
void GameScene::stepPopups() {
  // Nothing resets resultPop before the scene goes, so once it exists the other popups are no
  // longer stepped.
  if (resultPop) return stepResult();
  if (hintAnserPop) {
    hintAnserPop->play_loop();
    if (std::exchange(hintAnserPop->closeFlg, false)) headerOtherMC.resetButtonStatus();
  }
  if (lineAtPop) {
    lineAtPop->play_loop();
    if (lineAtPop->isOpen()) return;
  }
  if (sharePop) {
    sharePop->play_loop();
    if (sharePop->isOpen()) return;
  }
  if (menuPop) stepMenu();
  if (memoPop) memoPop->play_loop();
}

void GameScene::stepResult() {
  resultPop->play_loop();
  if (resultPop->selectOrderFlg) leaveFor<SelectScene>();
  if (resultPop->nextOrderFlg) {
    // Stored before leaving, because the next GameScene reads it in _start. After stage 7 it finds
    // 8, and goes on to SelectScene if 8 has no box class.
    main->pro->setStageSelectNo(stageSelectNo + 1);
    leaveFor<GameScene>();
  }
}

void GameScene::stepMenu() {
  menuPop->play_loop();
  if (menuPop->stageSelectFlg) leaveFor<SelectScene>();
  if (std::exchange(menuPop->lineAtFlg, false)) onTop(lineAtPop).popOpen();
  if (std::exchange(menuPop->shareFlg, false)) {
    // The contents are set once, at creation, because stageSelectNo does not change after _start.
    if (!sharePop) onTop(sharePop).changeContents(stageSelectNo);
    onTop(sharePop).popOpen();
  }
}

void GameScene::actOn(Button button) {
  switch (button) {
    case Button::NONE: break;
    case Button::BUTTON_RESET: boxMC->boxResetOrder(); break;
    case Button::BUTTON_MEMO: underHeaders(memoPop).popOpen(); break;
    case Button::BUTTON_CLEAR:
      // The popups have already been stepped in this frame, so the result popup gets its first
      // step in the next one.
      onTop(resultPop).popOpen(stageSelectTheme, stageSelectNo);
      main->adManager->closeFooter();
      clearBtn.hide();
      break;
  }
}

void GameScene::_delete() {
  McUtil::stopAllClips(*this);
  // The headers' own _remove only disposes of their clips, so their listeners have to be dropped
  // here, while they are still in the tree.
  main->myClickManager->removeEventListenerAll(*this);
  // Emptying boxMC first makes box() return null even while the box is being removed. It is
  // already null for a stage without a box class.
  if (const auto box = std::exchange(boxMC, nullptr)) box->_remove();
  headerMC._remove();
  headerOtherMC._remove();
  for (BasePop* pop :
       std::initializer_list<BasePop*>{hintAnserPop.get(), menuPop.get(), lineAtPop.get(),
                                       sharePop.get(), resultPop.get(), memoPop.get()}) {
    if (pop) pop->_remove();
  }
  BaseScene::_delete();
}
