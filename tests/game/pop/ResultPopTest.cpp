/*
 * Checks what follows a cleared box: the scenery, the story line by line, the buttons and the
 * request for a review. The helpers clear a stage without solving its puzzle and then measure in
 * frames. Measurements follow on from one another, each starting where the last one ended, so an
 * added step that lets frames pass would change the next count.
 */
#include "game/pop/ResultPop.h"

#include <gmock/gmock.h>

#include "game/Pro.h"
#include "game/play/GameScene.h"
#include "stages/BOX_BASE.h"
#include "support/ProgressTest.h"

namespace {

class ResultPopTest : public ProgressTest {
 protected:
  void clear(int stageNo) {
    game().launchAtStage(stageNo);
    tapClear();
  }
  void tapClear() {
    // Sets the box's own flag instead of playing the puzzle, then presses the clear button as a
    // player would.
    game().gameScene()->box()->clearFlg = true;
    play("wait 4\ntap _clearBtn");
  }
  const rt::DisplayObject& line(int lineNo) {
    return game().find<rt::Sprite>("_storyWakuMC").childAt(lineNo - 1);
  }
  // Returns the frames that passed before the condition held, or 0 if it holds at once.
  int framesUntil(const std::function<bool()>& condition) {
    const long start = game().runtime().frameCount();
    game().until("the next moment", condition);
    return static_cast<int>(game().runtime().frameCount() - start);
  }
};

TEST_F(ResultPopTest, TellsTheStoryAtItsOwnPace) {
  clear(1);
  play("expect saved-at stageStatArr 1 5");  // Recorded before anything is shown.
  const rt::DisplayObject& frame = game().find("_themeWakuMC");
  framesUntil([&] { return frame.y() == 520; });
  // Empties the list of sounds heard so far, so that the next count ends at a new one.
  game().takeSounds();
  EXPECT_EQ(framesUntil([&] { return !game().takeSounds().empty(); }), 24);
  framesUntil([&] { return frame.y() == 284; });
  EXPECT_EQ(framesUntil([&] { return game().visible("_skipBtn"); }), 24);

  const int lines = main().gameTables->getStoryIndividualLength(1);
  for (int lineNo = 1; lineNo <= lines; ++lineNo) {
    // The first line is complete after 36 frames, and each later one 48 frames after the line
    // before it.
    EXPECT_EQ(framesUntil([&] { return line(lineNo).visible() && line(lineNo).alpha() >= 1; }),
              lineNo == 1 ? 36 : 48);
    EXPECT_LT(std::abs(line(lineNo).y()), 230);
    if (lineNo > 1) {
      EXPECT_GT(line(lineNo).y() - line(lineNo - 1).y(), 40);
    }
  }
  EXPECT_FALSE(game().visible("_skipBtn"));
  EXPECT_EQ(framesUntil([&] { return game().visible("_nextBtn"); }), 48);
}

TEST_F(ResultPopTest, SkipCountsOnlyWhileALineIsFading) {
  clear(1);
  framesUntil([&] { return line(2).visible(); });
  play("tap _skipBtn\nwait 12\nexpect visible _skipBtn");
  EXPECT_FALSE(line(3).visible());
  play("tap _skipBtn\nexpect hidden _skipBtn");
  EXPECT_TRUE(line(3).visible());
  EXPECT_EQ(line(2).alpha(), 1);
}

TEST_F(ResultPopTest, TenthBoxAsksForAReviewOnceAndOffersNoNextBox) {
  clear(10);
  play("until visible ReviewPop\nexpect hidden _nextBtn\nwait 24\ngap 12");
  // With no next button beside it, the select button stands in the middle of the stage.
  EXPECT_EQ(game().find("_selectBtn").x(), 320);
  play("tap _interestingBtnMC _toDoBtnMC _closeBtnMC\nexpect hidden ReviewPop");
  EXPECT_THAT(host().openedLinks,
              testing::ElementsAre(testing::EndsWith("/api_v1/review.php?app_id=178")));

  // The same box is cleared a second time without clear(), which would go through launchAtStage()
  // again.
  game().enterStage(10);
  tapClear();
  play("until visible _selectBtn\nwait 24\nexpect hidden ReviewPop");
}

TEST_F(ResultPopTest, RecordsTheClearAndLeadsOnWithoutAScenery) {
  game().launchAtStage(1);
  ResultPop& pop = game().gameScene()->addChild(rt::make<ResultPop>());
  pop.popOpen("NOWHERE", 1);
  EXPECT_THAT(game().takeErrors(), testing::ElementsAre(testing::HasSubstr("NOWHERE")));
  // The clear is recorded by popOpen() itself, even though the scenery could not be found.
  EXPECT_EQ(main().pro->checkStageStat(1), Tables::STEP_CLEAR);
  // This popup was added by the test, so the condition also steps it, once for each time it is
  // evaluated.
  framesUntil([&] {
    pop.play_loop();
    return game().visible("_nextBtn");
  });
  EXPECT_TRUE(line(1).visible());
}

TEST_F(ResultPopTest, GoesFromTheSceneryToTheButtonsWithoutAStory) {
  useStageFile(rt::files::read(rt::files::shippedAssets() / "textfile/stageData.txt"));
  clear(1);
  const rt::DisplayObject& frame = game().find("_themeWakuMC");
  framesUntil([&] { return frame.y() == 284; });
  // The wait of 48 frames is the same as the one after the last line of a story.
  EXPECT_EQ(framesUntil([&] { return game().visible("_nextBtn"); }), 48);
}

}  // namespace
