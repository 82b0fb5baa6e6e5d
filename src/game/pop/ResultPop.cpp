/*
 * Runs the reward as a chain of states that play_loop advances once a step. popOpen prepares the
 * scenery, the hidden frame and the story lines, then the chain goes from fade-in through the
 * frame's slide, the scenery's animation and the story to the buttons. ANIM_DELAY is shared by
 * three pauses and looks at oldAnimStatFlg to know which one it is. Without scenery the chain
 * skips from the fade-in to the story, and without a story on to the buttons. At ANIM_END presses
 * only raise flags, which the scene has to read.
 */
#include "game/pop/ResultPop.h"

#include <string>
#include <utility>

#include "app/Main.h"
#include "framework/display/Tutility.h"
#include "game/Pro.h"
#include "game/Tables.h"
#include "game/pop/ReviewPop.h"
#include "game/pop/StoryMC.h"
#include "themes/THEME_BASE.h"
#include "util/Log.h"

namespace {

constexpr double FRAME_EASING = 0.8;
constexpr double LINE_FADE_SECONDS = 1.5;
constexpr double LINE_PAUSE_SECONDS = 0.5;

// Drops any fraction of a step: at 30 fps, 1.5 seconds are 45 steps and 0.5 seconds are 15.
int stepsIn(double seconds) { return static_cast<int>(Main::getInstance()->fps * seconds); }

}  // namespace

ResultPop::ResultPop() {
  Tutility::toEnabled(themeWakuMC, false);
  Tutility::toEnabled(storyWakuMC, false);
  addButton(selectBtn, BUTTON_SELECT);
  addButton(nextBtn, BUTTON_NEXT);
  addButton(skipBtn, BUTTON_STORY_SKIP);
}

void ResultPop::popOpen(std::string_view themeTag, int stageNo) {
  themeAnimNo = main->gameTables->getStageOrderNo(stageNo);
  // The last box has no next one, so showButtons leaves this button alone on the screen and it
  // takes the middle.
  if (isLastOfTheme()) selectBtn.setX(Main::stageWidth / 2.0);
  openCommon();
  changeAnimStat(ANIM_FADE_IN);

  // The scenery reads the progress first, or it would show this box's step already finished.
  if (!themeMC) buildScenery(themeTag);
  // Starts above its resting place, which themeWakuStandardPosY saved when the popup was built.
  themeWakuMC.setY(themeWakuUpPosY);
  for (auto* part : {&themeWakuMC, &skipBtn, &selectBtn, &nextBtn}) part->hide();
  main->pro->setClearFlg();
  buildStory(stageNo);
}

bool ResultPop::isLastOfTheme() const { return themeAnimNo == Tables::ONE_THEME_MAX; }

void ResultPop::buildScenery(std::string_view themeTag) {
  themeMC = THEME_BASE::create(themeTag);
  // A missing theme is not fatal: themeMC stays null and play_loop goes straight on to the story.
  if (!themeMC) {
    Log::logError("ResultPop", "There is no scenery for the theme " + std::string(themeTag));
    return;
  }
  // Index 0 puts the scenery beneath the frame's own art.
  themeWakuMC.addChildAt(*themeMC, 0);
  themeMC->setMask(&themeWakuMC.child("_maskMC"));
  themeMC->advanceAnimStartEnd(themeTag, themeAnimNo);
}

void ResultPop::buildStory(int stageNo) {
  const int storyLength = main->gameTables->getStoryIndividualLength(stageNo);
  if (storyLength == 0) return;

  double plainHeight = 0;
  for (int lineNo = 1; lineNo <= storyLength; ++lineNo) {
    StoryMC& line = storyWakuMC.addChild(STORY_ARR.emplace_back(rt::make<StoryMC>()));
    // Measured before the text is set, so it is the height of the letters that the art itself
    // holds.
    plainHeight = line.getTxtHeight();
    line.changeStoryTxt(stageNo, lineNo);
  }

  const double lineHeight = STORY_ARR.front()->height();
  // Equal gaps go above, between and below the lines. Three lines of height 40 leave 460 - 120 =
  // 340, so each gap is 85, and the centres fall at -125, 0 and 125 when the letters have their
  // plain height.
  const double gap = (STORY_POS_MAX - STORY_POS_MIN - storyLength * lineHeight) / (storyLength + 1);
  double lineY = STORY_POS_MIN + gap + lineHeight / 2;
  for (const auto& line : STORY_ARR) {
    // Text hangs from the top of its field, so larger letters would otherwise sit too low.
    lineY -= (line->getTxtHeight() - plainHeight) / 2;
    line->setY(lineY);
    lineY += line->height() + gap;
  }
}

void ResultPop::play_loop() {
  const int button = takeButton();
  switch (animStatFlg) {
    case ANIM_FADE_IN:
      if (!isPlaying()) changeAnimStat(themeMC ? ANIM_DELAY : ANIM_STORY_DELAY);
      break;
    case ANIM_DELAY: stepPause(); break;
    case ANIM_WAKU_CENTER_MOVE:
      themeWakuMove.play_loop();
      if (!themeWakuMove.isMoving()) changeAnimStat(ANIM_DELAY);
      break;
    case ANIM_THEME_ANIM:
      themeMC->play_loop();
      if (themeMC->animEndFlg) changeAnimStat(ANIM_DELAY);
      break;
    case ANIM_WAKU_STANDARD_MOVE:
      themeWakuMove.play_loop();
      if (!themeWakuMove.isMoving()) changeAnimStat(ANIM_STORY_DELAY);
      break;
    case ANIM_STORY_DELAY:
      if (waited(1)) startStory();
      break;
    case ANIM_STORY_DISP: stepStory(button); break;
    case ANIM_BUTTON_DELAY:
      if (waited(2)) showButtons();
      break;
    case ANIM_END:
      if (reviewPop) reviewPop->play_loop();
      if (button == BUTTON_SELECT) selectOrderFlg = true;
      if (button == BUTTON_NEXT) nextOrderFlg = true;
      break;
  }
}

void ResultPop::changeAnimStat(Anim next) {
  // A stage without a story has nothing to wait for.
  if (next == ANIM_STORY_DELAY && STORY_ARR.empty()) next = ANIM_BUTTON_DELAY;
  // stepPause needs the state just left, and waited needs a count that starts from 0, so each
  // change of state has to go through here.
  oldAnimStatFlg = std::exchange(animStatFlg, next);
  delayCnt = 0;
}

// Counts on each call, so call it once a step: at 30 fps, waited(1) first answers true on the 30th
// call.
bool ResultPop::waited(double seconds) { return ++delayCnt >= stepsIn(seconds); }

void ResultPop::stepPause() {
  // The pause after the fade-in lasts half a second and brings the frame in. The one after the
  // slide to the centre lasts a second and starts the scenery, and the one after the scenery, also
  // a second, sends the frame to its resting place.
  if (!waited(oldAnimStatFlg == ANIM_FADE_IN ? 0.5 : 1)) return;
  if (oldAnimStatFlg == ANIM_FADE_IN) {
    themeWakuMC.show();
    slideFrame(themeWakuCenterPosY, ANIM_WAKU_CENTER_MOVE);
  } else if (oldAnimStatFlg == ANIM_WAKU_CENTER_MOVE) {
    themeMC->animStartCall(themeAnimNo);
    changeAnimStat(ANIM_THEME_ANIM);
  } else {
    slideFrame(themeWakuStandardPosY, ANIM_WAKU_STANDARD_MOVE);
  }
}

void ResultPop::slideFrame(double toY, Anim state) {
  themeWakuMove.moveSet(themeWakuMC, themeWakuMC.x(), toY, FRAME_EASING);
  changeAnimStat(state);
}

void ResultPop::startStory() {
  // Sets delayCnt to 0, so the first line begins to fade without a pause. changeAnimStat lets an
  // empty story bypass this state, so there is a first line to show.
  changeAnimStat(ANIM_STORY_DISP);
  showNextLine();
  skipBtn.show();
}

void ResultPop::showNextLine() {
  // dispCnt is now one past this line, which is why stepStory reads dispCnt - 1.
  StoryMC& line = *STORY_ARR[dispCnt++];
  line.setAlpha(0);
  line.show();
  fadeCnt = 0;
}

void ResultPop::stepStory(int button) {
  // Here delayCnt runs down to 0, unlike in waited, and holds the new line at alpha 0 between two
  // fades.
  if (delayCnt > 0) {
    --delayCnt;
    return;
  }
  // Counted in whole steps, because a sum of fractions can fall just short of 1.
  const int fadeSteps = stepsIn(LINE_FADE_SECONDS);
  // With 45 steps to a fade, the 9th gives 9 / 45 = 0.2 and the 45th exactly 1.
  STORY_ARR[dispCnt - 1]->setAlpha(static_cast<double>(++fadeCnt) / fadeSteps);
  const bool lineIsFull = fadeCnt >= fadeSteps;

  if (button == BUTTON_STORY_SKIP || (lineIsFull && dispCnt == STORY_ARR.size())) {
    endStory();
  } else if (lineIsFull) {
    delayCnt = stepsIn(LINE_PAUSE_SECONDS);
    showNextLine();
  }
}

void ResultPop::endStory() {
  skipBtn.hide();
  // After a skip some lines may be half faded or not yet begun, so all are brought to their full
  // state.
  for (const auto& line : STORY_ARR) {
    line->setAlpha(1);
    line->show();
  }
  changeAnimStat(ANIM_BUTTON_DELAY);
}

void ResultPop::showButtons() {
  nextBtn.setVisible(!isLastOfTheme());
  selectBtn.show();
  changeAnimStat(ANIM_END);
  if (main->pro->getReviewTiming()) {
    // Made only when a review is due, and kept for later openings.
    if (!reviewPop) reviewPop = addChild(rt::make<ReviewPop>());
    reviewPop->popOpen();
  }
}

void ResultPop::_remove() {
  for (const auto& line : STORY_ARR) line->_remove();
  themeWakuMove._remove();
  if (themeMC) {
    // The mask is a child of the frame, not of the scenery, so the link is cut before the scenery
    // is removed.
    themeMC->setMask(nullptr);
    themeMC->_remove();
  }
  if (reviewPop) reviewPop->_remove();
  BasePop::_remove();
}
