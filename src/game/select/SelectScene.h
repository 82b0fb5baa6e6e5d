/*
 * Declares the stage-select scene and the state that its steps share. Listeners write buttonFlg,
 * gestureFlg and the touch fields, and play_loop consumes them. sceneModeFlg decides what a step
 * may do, while themeNo, themeMC and boxRanMC tell which prebuilt theme is in use.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "framework/display/MyMove.h"
#include "game/BaseScene.h"
#include "game/Tables.h"

class AllClearPop;
class BoxRanMC;
class NewThemePop;
class THEME_BASE;
class ThemeClearMC;
class ThemePop;
namespace rt {
class TextField;
}

// The stage-select screen: one theme's scenery in a frame, above a carousel of its ten boxes. Every
// theme is built at the start of the visit, so a change of theme only hides and shows.
class SelectScene final : public BaseScene {
 public:
  SelectScene();

  void _start() override;
  void play_loop() override;
  void _delete() override;

 private:
  // A theme change runs from MODE_TAIKI through UP, DELAY and DOWN and back; buttons are answered
  // in MODE_TAIKI alone. MODE_END holds until _start succeeds and again once a stage is chosen.
  enum class Mode { MODE_END, MODE_TAIKI, MODE_THEME_UP, MODE_THEME_DELAY, MODE_THEME_DOWN };
  enum class Button { NONE, BUTTON_START, BUTTON_LEFT, BUTTON_RIGHT, BUTTON_THEME };
  enum class Gesture { NONE, TOUCH_UP };

  bool buildSceneries();
  void buildCarousels();
  void addButtons();
  void addGestures();
  void openAfterStartPopups();

  void act(Button button);
  Button judgeGesture() const;
  Button gestureOtherCheck() const;
  bool offers(Button button) const;

  Tables::StageStat centerStat() const;
  void changeStageNoAndMark();
  void changeStartBtn();
  void moveBtnVisible();
  void btnAllVisible(bool visible);

  void beginThemeChange();
  void stepThemeChange();
  void showScenery();
  void hideLoading();

  rt::MovieClip& themeWakuSetMC = child("_themeWakuSetMC");
  rt::MovieClip& logoMC = child("_logoMC");
  rt::MovieClip& stageNoMC = child("_stageNoMC");
  rt::MovieClip& newMarkMC = child("_newMarkMC");
  rt::MovieClip& clearMarkMC = child("_clearMarkMC");
  rt::MovieClip& lockMC = child("_lockMC");
  rt::MovieClip& startBtn = child("_startBtn");
  rt::MovieClip& leftBtn = child("_leftBtn");
  rt::MovieClip& rightBtn = child("_rightBtn");
  rt::MovieClip& startHakoTouchBtn = child("_startHakoTouchBtn");
  rt::MovieClip& leftHakoTouchBtn = child("_leftHakoTouchBtn");
  rt::MovieClip& rightHakoTouchBtn = child("_rightHakoTouchBtn");
  rt::MovieClip& themeSelectBtn = child("_themeSelectBtn");
  rt::MovieClip& loadingMC = child("_loadingMC");
  rt::TextField& stageNoTxt;
  ThemeClearMC& themeClearMC;
  ThemePop& themePop;
  // Both stay empty unless openAfterStartPopups finds a reason to make them, so uses elsewhere
  // must check first.
  rt::Ref<NewThemePop> newThemePop;
  rt::Ref<AllClearPop> allClearPop;

  // By theme number, so the first of each is empty.
  std::vector<rt::Ref<THEME_BASE>> THEME_ARR;
  std::vector<rt::Ref<BoxRanMC>> BOX_RAN_ARR;
  // These share ownership with the arrays above, and stay empty if _start fails early.
  rt::Ref<THEME_BASE> themeMC;
  rt::Ref<BoxRanMC> boxRanMC;
  int themeNo = 1;
  int themeMax = 0;

  Mode sceneModeFlg = Mode::MODE_END;
  int modeDelayCnt = 0;
  MyMove themeMove;
  // Both heights are read once at construction, before any step moves the clips. They must stay
  // declared below the clip references, because members are initialised in the order of
  // declaration.
  const double moveButtomPosY = themeWakuSetMC.y();
  const double stageNoStandardPosY = stageNoMC.y();

  Button buttonFlg = Button::NONE;
  Gesture gestureFlg = Gesture::NONE;
  std::int64_t touchTime = 0;
  rt::Point touchDownPoint;
  rt::Point touchUpPoint;
};
