#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "framework/display/MyMove.h"
#include "game/pop/BasePop.h"

class ReviewPop;
class StoryMC;
class THEME_BASE;

// The reward for a box: it records the clear, plays the box's step of the scenery, tells its part
// of the story and then offers the way on. It never closes; its buttons end the scene.
class ResultPop final : public BasePop {
 public:
  ResultPop();

  void popOpen(std::string_view themeTag, int stageNo);
  void play_loop() override;
  void _remove() override;

  // Orders for the game scene.
  bool selectOrderFlg = false;
  bool nextOrderFlg = false;

 private:
  using BasePop::popOpen;

  static constexpr int BUTTON_SELECT = 1;
  static constexpr int BUTTON_NEXT = 2;
  static constexpr int BUTTON_STORY_SKIP = 3;

  static constexpr double themeWakuUpPosY = -365;
  static constexpr double themeWakuCenterPosY = 520;
  // The band of the story frame over which the lines are spread.
  static constexpr double STORY_POS_MIN = -230;
  static constexpr double STORY_POS_MAX = 230;

  enum class Anim {
    ANIM_END,
    ANIM_FADE_IN,
    ANIM_WAKU_CENTER_MOVE,
    ANIM_THEME_ANIM,
    ANIM_WAKU_STANDARD_MOVE,
    ANIM_STORY_DELAY,
    ANIM_STORY_DISP,
    ANIM_BUTTON_DELAY,
    ANIM_DELAY,  // A pause; the state before it decides what follows.
  };
  using enum Anim;

  void buildScenery(std::string_view themeTag);
  void buildStory(int stageNo);
  bool isLastOfTheme() const;

  void changeAnimStat(Anim next);
  // Counts one step, and answers whether the present state has lasted that long.
  bool waited(double seconds);
  void stepPause();
  void slideFrame(double toY, Anim state);
  void startStory();
  void showNextLine();
  void stepStory(int button);
  void endStory();
  void showButtons();

  rt::MovieClip& themeWakuMC = child("_themeWakuMC");
  rt::MovieClip& storyWakuMC = child("_storyWakuMC");
  rt::MovieClip& skipBtn = child("_skipBtn");
  rt::MovieClip& selectBtn = child("_selectBtn");
  rt::MovieClip& nextBtn = child("_nextBtn");
  const double themeWakuStandardPosY = themeWakuMC.y();

  Anim animStatFlg = ANIM_END;
  Anim oldAnimStatFlg = ANIM_END;
  int themeAnimNo = 0;  // The box's place in its theme, which is its step of the scenery.
  rt::Ref<THEME_BASE> themeMC;
  MyMove themeWakuMove;
  std::vector<rt::Ref<StoryMC>> STORY_ARR;
  std::size_t dispCnt = 0;  // How many lines have begun to appear.
  int fadeCnt = 0;          // For how many steps the last of them has been fading in.
  rt::Ref<ReviewPop> reviewPop;
};
