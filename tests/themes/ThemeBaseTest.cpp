/*
 * Tries the common base of the themes through a small sample theme that records which of its steps
 * are called. The tests cover creation by tag, the timing of the end flag, the order in which
 * cleared and coming steps are applied, and restart and removal. Taking the record also empties
 * it, so each check sees the calls made since the last.
 */
#include <gmock/gmock.h>

#include "support/ProgressTest.h"
#include "support/THEME_SAMPLE.h"

namespace {

const rt::ClipClass<THEME_SAMPLE> sampleClass;

class ThemeBaseTest : public ProgressTest {
 protected:
  void SetUp() override {
    useStageFile(stageTable({"SAMPLE"}));
    launch();
  }
};

TEST_F(ThemeBaseTest, IsMadeByItsTagAlone) {
  const auto scenery = THEME_BASE::create("SAMPLE");
  ASSERT_TRUE(scenery);
  EXPECT_FALSE(scenery->pointerEnabled() || scenery->pointerChildren());
  // An unknown tag yields null, and so does the tag that would spell the base class itself.
  EXPECT_FALSE(THEME_BASE::create("NOWHERE"));
  EXPECT_FALSE(THEME_BASE::create("BASE"));
}

TEST_F(ThemeBaseTest, RaisesItsFlagAfterTheLongestWaitSoFar) {
  const auto framesUntilEnd = [](THEME_BASE& scenery, int step) {
    // A flag left up by the previous step would end the count at 0.
    scenery.animEndFlg = false;
    scenery.animStartCall(step);
    int frames = 0;
    // The bound turns a flag that never comes into a failed comparison instead of an endless loop.
    for (; !scenery.animEndFlg && frames < 999; ++frames) scenery.play_loop();
    return frames;
  };
  const auto scenery = rt::make<THEME_SAMPLE>();
  scenery->play_loop();
  EXPECT_FALSE(scenery->animEndFlg);
  game().takeSounds();

  EXPECT_EQ(framesUntilEnd(*scenery, 11), 1);
  EXPECT_THAT(game().takeSounds(), testing::ElementsAre("SE_THEME_STAR"));
  EXPECT_EQ(framesUntilEnd(*scenery, 2), 20);
  EXPECT_EQ(framesUntilEnd(*scenery, 1), 60);
  // Step 2 took 20 frames before, but the 60 of step 1 are now the longest wait, and that is kept.
  EXPECT_EQ(framesUntilEnd(*scenery, 2), 60);
  EXPECT_EQ(scenery->takeCalls(), "play2 play1 play2 ");
}

TEST_F(ThemeBaseTest, ShowsTheClearedStepsBeforeTheComingOne) {
  clearUpTo(3);
  // With three steps cleared, order number 3 finishes 1 and 2 and presets 3. ALL_STEPS finishes
  // the three and presets none.
  for (const auto& [orderNo, calls] : {std::pair{1, "preset1 "},
                                       {3, "finish1 finish2 preset3 "},
                                       {4, "finish1 finish2 finish3 preset4 "},
                                       {THEME_BASE::ALL_STEPS, "finish1 finish2 finish3 "}}) {
    const auto scenery = rt::make<THEME_SAMPLE>();
    scenery->advanceAnimStartEnd("SAMPLE", orderNo);
    EXPECT_EQ(scenery->takeCalls(), calls);
  }
}

TEST_F(ThemeBaseTest, RestartsUpToTheLastStepAndTearsDown) {
  const auto scenery = rt::make<THEME_SAMPLE>();
  const rt::MovieClip& clip = scenery->child("_longMC");
  scenery->animAllStart();
  EXPECT_EQ(scenery->takeCalls(), "reset ");

  scenery->animStartEndCall(2);
  scenery->animAllStop();
  EXPECT_FALSE(clip.isPlaying());
  scenery->animAllStart();
  // The first finish2 is the direct call. The restart then resets and finishes every step up to 2,
  // including step 1, which had not been called.
  EXPECT_EQ(scenery->takeCalls(), "finish2 reset finish1 finish2 ");
  EXPECT_TRUE(clip.isPlaying());

  scenery->_remove();
  EXPECT_FALSE(clip.isPlaying());
  EXPECT_EQ(scenery->numChildren(), 0);
}

}  // namespace
