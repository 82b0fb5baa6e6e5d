/*
 * Tests the hint and answer popup: how a video result unlocks a page, how tall pictures scroll,
 * and what a late result may still change. Most results are passed straight to adCallBack(), so no
 * video has to run. The last test instead taps the real video button and takes the popup down
 * during the request.
 */
#include "game/pop/HintAnserPop.h"

#include "ads/VideoAdResult.h"
#include "framework/SceneController.h"
#include "game/select/SelectScene.h"
#include "runtime/system/FrameListener.h"
#include "support/ProgressTest.h"

namespace {

class HintAnserPopTest : public ProgressTest {
 protected:
  HintAnserPop& open() {
    play("stage 1\ngap 12\ntap _hintBtn");
    return game().find<HintAnserPop>("HintAnserPop");
  }
};

TEST_F(HintAnserPopTest, OnlyAFinishedVideoUnlocksAndItCostsNoFreeUse) {
  HintAnserPop& pop = open();
  // A cancelled video passes silently, while a failed or timed-out one brings up NoAdPop.
  pop.adCallBack(VideoAdResult::CANCELED);
  play("expect hidden NoAdPop\nexpect visible _viewingBtn");

  pop.adCallBack(VideoAdResult::FAILED);
  play("wait 12\ntap NoAdPop._dialogMC._closeBtn\nexpect hidden NoAdPop");
  pop.adCallBack(VideoAdResult::TIMEOUT);
  // Changing to the answer tab also takes NoAdPop away.
  play("wait 12\nexpect visible NoAdPop\ntap _answerBtn\nexpect hidden NoAdPop");
  play("expect saved-at hintKaihoArr 1 0");

  // The reward still counts when the popup has been closed meanwhile.
  play("tap _hintBtn HintAnserPop._dialogMC._closeBtn\nexpect hidden HintAnserPop");
  pop.adCallBack(VideoAdResult::FINISHED);
  play("tap _hintBtn\nexpect visible _hintContainerMC");
  play("expect saved-at hintKaihoArr 1 1");
  // The free uses are still 3, because the page was paid for by the video.
  EXPECT_EQ(game().saved("hintFreeStock"), "3");
}

// The made-up stage 2 has a hint 600 high and an answer 900 high.
TEST_F(HintAnserPopTest, OnlyAPictureTallerThanTheWindowScrolls) {
  std::string table = stageTable({"STAR"});
  // Replaces the six characters of the first row's theme, tab and tag, giving stage 1 the name tag
  // it has in the shipped table. Stage 2 keeps its made-up tag.
  table.replace(table.find("STAR\tA"), 6, "STAR\tPUSH");
  useStageFile(table);
  play("stage 1\ngap 12");
  // Only the selected number changes. The scene of stage 1 stays, and the popup opened next shows
  // the pictures of stage 2.
  pro().setStageSelectNo(2);
  play("tap _hintBtn _freeHintAnsBtn\nexpect visible _hintContainerMC\nexpect hidden _hintBarMC");

  play("tap _answerBtn _freeHintAnsBtn\nexpect visible _anserBarMC");
  const rt::Rect window = game().find("_anserMaskMC").stageBounds();
  const auto picture = [&] { return game().find("_anserContainerMC").stageBounds(); };
  EXPECT_EQ(picture(), (rt::Rect{window.x, window.y, 520, 900}));
  // The drag of 450 pulls the picture past its end, so the wait lets it spring back before it is
  // measured.
  play("drag @0,200 @0,-250\nwait 96");
  EXPECT_NEAR(picture().bottom(), window.bottom(), 2) << "springs back from beyond its end";
  play("tap HintAnserPop._dialogMC._closeBtn _answerBtn");
  EXPECT_NEAR(picture().bottom(), window.bottom(), 2) << "reopens where it was left";
  // Dragging the bar upwards moves the picture back down to its top.
  play("drag _anserBarMC _anserBarMC+0,-290");
  EXPECT_NEAR(picture().y, window.y, 0.01);
}

TEST_F(HintAnserPopTest, ResultThatArrivesAfterTheTeardownDoesNothing) {
  // The Ref keeps the popup alive after its scene is gone, so that it can still be examined at the
  // end.
  const rt::Ref<HintAnserPop> pop = open();
  const rt::DisplayObject& videoButton = game().find("_viewingBtn");
  // It runs after the scene's step, so in the very frame of the request.
  rt::FrameListener tearDown{[&] {
    // The request switches the button off, and that is the signal to tear down. Until then the
    // listener does nothing.
    if (videoButton.pointerEnabled()) return;
    pop->_remove();
    main().sceneController->toScene(sceneClassOf<SelectScene>());  // It cancels the wait.
    tearDown.stop();
  }};
  tearDown.start();
  play("tap _viewingBtn");
  // Without this check the test could pass although the teardown never happened.
  ASSERT_FALSE(tearDown.running());

  // These 744 frames leave time for a late result to arrive.
  wait(31 * 24);
  EXPECT_FALSE(videoButton.pointerEnabled()) << "every result switches it on again";
  EXPECT_EQ(pop->numChildren(), 0);
  play("expect saved-at hintKaihoArr 1 0");
}

}  // namespace
