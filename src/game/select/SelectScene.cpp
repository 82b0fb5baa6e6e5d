/*
 * Runs the stage-select screen as a state machine that play_loop advances one step per call.
 * Listeners only store a button or a gesture; the next step takes it out, moves the child clips
 * on, and then either acts on it or carries a theme change further. A gesture is turned into the
 * button it stands for, which reaches act one step later. The sceneries and carousels must exist
 * before the mode becomes MODE_TAIKI, because act reads the centre box. Whenever the centre box
 * changes, the marks, the number and the buttons are set again from it.
 */
#include "game/select/SelectScene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/SceneController.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/McUtil.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"
#include "game/Pro.h"
#include "game/play/GameScene.h"
#include "game/pop/AllClearPop.h"
#include "game/pop/NewThemePop.h"
#include "game/pop/ThemePop.h"
#include "game/select/BoxRanMC.h"
#include "game/select/ThemeClearMC.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Clock.h"
#include "themes/THEME_BASE.h"
#include "util/Log.h"

namespace {

// A gesture must end within this many milliseconds, and is a swipe from this many pixels on.
constexpr int TOUCH_TIME_LIMIT = 500;
constexpr int TOUCH_POINT_LIMIT = 100;

constexpr double FRAME_LIFT = 619;
constexpr double UNMARKED_NUMBER_DROP = 18;

void rest(rt::MovieClip& clip) {
  clip.gotoAndStop(1);
  McUtil::stopAllClips(clip);
}

}  // namespace

SelectScene::SelectScene()
    : stageNoTxt(child<rt::TextField>("_stageNoMC._stageNoTxt")),
      themeClearMC(child<ThemeClearMC>("_themeClearMC")),
      themePop(child<ThemePop>("_themePop")) {}

void SelectScene::_start() {
  main->adManager->setHouchiOn(true);
  main->adManager->setChudanFukkiOn(true);
  frameStep.start();
  themeMax = main->gameTables->getThemeMax();
  // The number indexes both theme arrays, so it is capped: if the last stage belongs to theme 8
  // and the table ends at 7, theme 7 opens.
  themeNo = std::min(Tables::themeNoOf(main->pro->getLastStageNo()), themeMax);
  for (rt::MovieClip* ornament :
       {&logoMC, &themeWakuSetMC, &stageNoMC, &newMarkMC, &clearMarkMC, &lockMC, &loadingMC}) {
    Tutility::toEnabled(*ornament, false);
  }

  if (!buildSceneries()) {
    // Another select scene would meet the same gap.
    main->sceneController->toScene(main->titleSceneClass);
    // The mode is still MODE_END and there is no carousel, so steps that run until the scene is
    // replaced act on nothing.
    return;
  }
  showScenery();
  hideLoading();
  buildCarousels();
  addGestures();
  addButtons();
  // Both calls read the centre box through boxRanMC, so they must follow buildCarousels.
  changeStageNoAndMark();
  moveBtnVisible();
  sceneModeFlg = Mode::MODE_TAIKI;
  openAfterStartPopups();
}

bool SelectScene::buildSceneries() {
  rt::MovieClip& container = themeWakuSetMC.child("_themeContainerMC");
  main->mcInBmpDisposer->deleteDisplayObject(container, /*removeFromParent=*/false);
  THEME_ARR.resize(themeMax + 1);
  for (int no = 1; no <= themeMax; ++no) {
    const std::string& tag = main->gameTables->getThemeTag(no);
    const auto scenery = THEME_ARR[no] = THEME_BASE::create(tag);
    if (!scenery) {
      Log::logError("SelectScene", "The theme " + tag + " has no scenery.");
      return false;
    }
    container.addChild(scenery);
    // Every scenery is left stopped and hidden here; showScenery starts the chosen one.
    scenery->advanceAnimStartEnd(tag);
    scenery->animAllStop();
    scenery->hide();
  }
  return true;
}

void SelectScene::buildCarousels() {
  rt::MovieClip& layerMark = child("_boxRanDummyMC");
  BOX_RAN_ARR.resize(themeMax + 1);
  for (int no = 1; no <= themeMax; ++no) {
    const auto carousel = BOX_RAN_ARR[no] = rt::make<BoxRanMC>();
    carousel->changeAllBoxBmp(no);
    carousel->setVisible(no == themeNo);
    // The marker's index is asked for anew each time, because every insertion pushes the marker
    // up. With the marker at 5, carousel 1 takes 5 and carousel 2 takes 6. The marker can go only
    // after the loop.
    addChildAt(*carousel, childIndex(layerMark));
  }
  main->mcInBmpDisposer->deleteDisplayObject(layerMark);
  boxRanMC = BOX_RAN_ARR[themeNo];
}

void SelectScene::addGestures() {
  main->myClickManager->addEventListenerDownUp(
      child("_gestureAreaMC"),
      [this](const rt::PointerEvent& down) {
        touchDownPoint = down.stage;
        touchTime = rt::milliseconds();
      },
      [this](const rt::PointerEvent& up) {
        touchUpPoint = up.stage;
        gestureFlg = Gesture::TOUCH_UP;
      });
  // The zones stay hidden and serve only as bounds for gestureOtherCheck.
  for (rt::MovieClip* zone : {&startHakoTouchBtn, &leftHakoTouchBtn, &rightHakoTouchBtn}) {
    zone->hide();
    Tutility::toEnabled(*zone, false);
  }
}

void SelectScene::addButtons() {
  // Makes a listener that only notes its button, so of two presses between steps the later one
  // counts.
  const auto latch = [this](Button button) {
    return [this, button](const rt::PointerEvent&) { buttonFlg = button; };
  };
  ButtonManager& buttons = *main->buttonManager;
  buttons.addEventListenerUpStandard(startBtn, latch(Button::BUTTON_START), PRESS_SCALE);
  buttons.addEventListenerDownUp(leftBtn, latch(Button::BUTTON_LEFT), PRESS_SCALE);
  buttons.addEventListenerDownUp(rightBtn, latch(Button::BUTTON_RIGHT), PRESS_SCALE);
  // The step sounds these three, so that a gesture sounds like the button it stands for.
  for (rt::MovieClip* button : {&startBtn, &leftBtn, &rightBtn}) {
    buttons.changeSoundEfect(*button, "");
  }

  rest(themeSelectBtn);
  buttons.addEventListenerDownUp(themeSelectBtn, latch(Button::BUTTON_THEME), PRESS_SCALE);
}

// The tutorial pop-up and the clear banner exclude each other, and the clear flag is not even
// asked for while the tutorial is due. The all-clear pop-up is decided separately and can open
// along with either.
void SelectScene::openAfterStartPopups() {
  Pro& pro = *main->pro;
  if (pro.getIsTutorialTiming()) {
    newThemePop = rt::make<NewThemePop>();
    addChild(newThemePop).popOpen();
    McUtil::playAllClips(themeSelectBtn);
    // The pop-up was added last and so lies above the button, which is raised over it again.
    themeSelectBtn.raiseToTop();
  } else if (pro.checkThemeClearEffectFlg()) {
    themeClearMC.startThemeClear();
  }

  if (!pro.getIsTutorialFlg()) {
    themeSelectBtn.hide();
    // Without the button the logo moves halfway towards its place: a logo at 100 and a button at
    // 300 put it at 200.
    logoMC.setY(std::midpoint(logoMC.y(), themeSelectBtn.y()));
  }

  if (pro.checkAllClearPopDisp()) {
    allClearPop = rt::make<AllClearPop>();
    addChild(allClearPop).popOpen();
  }

  rt::MovieClip& newThemeMark = themeSelectBtn.child("_anim._newMarkMC");
  Tutility::toEnabled(newThemeMark, false);
  newThemeMark.setVisible(themePop.getNewMarkNum() > 0);
}

void SelectScene::play_loop() {
  // Both are emptied on every step, whatever the mode, so input that arrives during a theme change
  // is dropped and does not fire afterwards.
  const Button button = std::exchange(buttonFlg, Button::NONE);
  const Gesture gesture = std::exchange(gestureFlg, Gesture::NONE);

  if (themeMC) themeMC->play_loop();
  if (boxRanMC) boxRanMC->play_loop();
  themePop.play_loop();
  if (allClearPop) allClearPop->play_loop();
  themeClearMC.play_loop();

  if (sceneModeFlg != Mode::MODE_TAIKI) {
    stepThemeChange();
  } else if (themePop.themeChangeOrderFlg > 0) {
    // A theme order goes before a button of the same step, which is lost.
    beginThemeChange();
  } else {
    act(button);
    // Judged after act, so the limits are those of the centre that act may just have changed.
    if (gesture == Gesture::TOUCH_UP) buttonFlg = judgeGesture();
    main->pro->_loop();
  }
}

void SelectScene::act(Button button) {
  switch (button) {
    case Button::NONE: break;
    case Button::BUTTON_START:
      main->soundMaster->playSE("SE_BUTTON");
      // Later steps no longer reach act, so a second press cannot choose another stage while the
      // scene changes.
      sceneModeFlg = Mode::MODE_END;
      main->pro->setStageSelectNo(boxRanMC->getCenterStageNo());
      main->sceneController->toScene(sceneClassOf<GameScene>());
      break;
    case Button::BUTTON_LEFT:
    case Button::BUTTON_RIGHT:
      main->soundMaster->playSE("SE_BUTTON");
      button == Button::BUTTON_LEFT ? boxRanMC->startLeft() : boxRanMC->startRight();
      // The centre number has already changed although the row is still gliding, so both calls
      // describe the new box.
      moveBtnVisible();
      changeStageNoAndMark();
      break;
    case Button::BUTTON_THEME:
      themePop.popOpen();
      themePop.raiseToTop();
      rest(themeSelectBtn);
      if (newThemePop) newThemePop->closeCommon();
      break;
  }
}

// The button that the gesture stands for.
SelectScene::Button SelectScene::judgeGesture() const {
  // Exactly 500 ms still counts.
  if (rt::milliseconds() - touchTime > TOUCH_TIME_LIMIT) return Button::NONE;
  // Only the horizontal distance matters. Down at x 400 and up at 280 gives 120, a swipe to the
  // left, which stands for the right button. Up at 301 gives 99, a tap, which is judged by where
  // it ended.
  const double leftwards = touchDownPoint.x - touchUpPoint.x;
  const Button swipe = leftwards > 0 ? Button::BUTTON_RIGHT : Button::BUTTON_LEFT;
  const Button meant = std::abs(leftwards) < TOUCH_POINT_LIMIT ? gestureOtherCheck() : swipe;
  // act does not check the limits itself. They are kept here for gestures, and for the buttons by
  // hiding those that have nothing to offer.
  return offers(meant) ? meant : Button::NONE;
}

SelectScene::Button SelectScene::gestureOtherCheck() const {
  // Where zones overlap, the first one asked wins, so start goes before left and right.
  if (startHakoTouchBtn.hitTestBounds(touchUpPoint)) return Button::BUTTON_START;
  if (leftHakoTouchBtn.hitTestBounds(touchUpPoint)) return Button::BUTTON_LEFT;
  if (rightHakoTouchBtn.hitTestBounds(touchUpPoint)) return Button::BUTTON_RIGHT;
  return Button::NONE;
}

// Whether the button has anything to do with this box in the centre.
bool SelectScene::offers(Button button) const {
  switch (button) {
    case Button::BUTTON_START: return !Tables::isLocked(centerStat());
    case Button::BUTTON_LEFT: return boxRanMC->getCenterNo() > 1;
    case Button::BUTTON_RIGHT: return boxRanMC->getCenterNo() < Tables::ONE_THEME_MAX;
    default: return false;
  }
}

Tables::StageStat SelectScene::centerStat() const {
  return main->pro->checkStageStat(boxRanMC->getCenterStageNo());
}

void SelectScene::changeStageNoAndMark() {
  newMarkMC.setVisible(centerStat() == Tables::STEP_NEW);
  clearMarkMC.setVisible(centerStat() == Tables::STEP_CLEAR);
  const bool marked = newMarkMC.visible() || clearMarkMC.visible();
  // Reckoned from the stored position and not from the present one, so repeated calls do not push
  // the number further down.
  stageNoMC.setY(stageNoStandardPosY + (marked ? 0 : UNMARKED_NUMBER_DROP));
  stageNoMC.show();
  stageNoTxt.setText(std::to_string(boxRanMC->getCenterStageNo()));
  changeStartBtn();
}

void SelectScene::changeStartBtn() {
  startBtn.setVisible(offers(Button::BUTTON_START));
  lockMC.setVisible(!startBtn.visible());
}

void SelectScene::moveBtnVisible() {
  leftBtn.setVisible(offers(Button::BUTTON_LEFT));
  rightBtn.setVisible(offers(Button::BUTTON_RIGHT));
}

// Used to hide the parts during a theme change. They come back through changeStageNoAndMark and
// moveBtnVisible, since the box decides which of them are due.
void SelectScene::btnAllVisible(bool visible) {
  for (rt::MovieClip* part :
       {&newMarkMC, &clearMarkMC, &startBtn, &lockMC, &leftBtn, &rightBtn, &stageNoMC}) {
    part->setVisible(visible);
  }
}

void SelectScene::beginThemeChange() {
  boxRanMC->changeBoxRanOutSide();
  themeMove.moveSet(themeWakuSetMC, themeWakuSetMC.x(), moveButtomPosY - FRAME_LIFT);
  sceneModeFlg = Mode::MODE_THEME_UP;
  // Taking the order also clears it, so it starts one change only. themeNo is now the new theme,
  // while themeMC and boxRanMC keep the old one until the delay ends.
  themeNo = std::exchange(themePop.themeChangeOrderFlg, 0);
  btnAllVisible(false);
  loadingMC.show();
  McUtil::playAllClips(loadingMC);
  themeClearMC.themeClearSkip();
}

void SelectScene::stepThemeChange() {
  switch (sceneModeFlg) {
    case Mode::MODE_THEME_UP:
      themeMove.play_loop();
      if (themeMove.isMoving()) break;
      sceneModeFlg = Mode::MODE_THEME_DELAY;
      modeDelayCnt = 0;
      break;
    case Mode::MODE_THEME_DELAY:
      // At 30 frames per second the counts 1 to 14 stop here and the 15th step goes on.
      if (++modeDelayCnt < main->fps / 2) break;
      boxRanMC = BOX_RAN_ARR[themeNo];
      boxRanMC->changeBoxRanInSide();
      // The swap happens while the frame is still lifted, before it is sent down again.
      showScenery();
      hideLoading();
      themeMove.moveSet(themeWakuSetMC, themeWakuSetMC.x(), moveButtomPosY);
      sceneModeFlg = Mode::MODE_THEME_DOWN;
      break;
    case Mode::MODE_THEME_DOWN:
      themeMove.play_loop();
      if (themeMove.isMoving()) break;
      changeStageNoAndMark();
      moveBtnVisible();
      sceneModeFlg = Mode::MODE_TAIKI;
      break;
    case Mode::MODE_END:
    case Mode::MODE_TAIKI: break;
  }
}

void SelectScene::showScenery() {
  // The first call of a visit has no earlier scenery to put away.
  if (themeMC) {
    themeMC->hide();
    themeMC->animAllStop();
  }
  themeMC = THEME_ARR[themeNo];
  themeMC->show();
  themeMC->animAllStart();
}

void SelectScene::hideLoading() {
  loadingMC.hide();
  McUtil::stopAllClips(loadingMC);
}

void SelectScene::_delete() {
  if (themeMC) themeMC->_remove();
  // Slot 0 is always empty, and after a failed _start there are no carousels at all.
  for (const auto& carousel : BOX_RAN_ARR) {
    if (carousel) carousel->_remove();
  }
  themeClearMC._remove();
  themePop._remove();
  if (newThemePop) newThemePop->_remove();
  if (allClearPop) allClearPop->_remove();
  themeMove._remove();
  BaseScene::_delete();
}
