#include "game/pop/HintAnserPop.h"

#include "ads/VideoAdResult.h"
#include "framework/SceneController.h"
#include "game/select/SelectScene.h"
#include "runtime/system/FrameListener.h"
#include "support/GameTest.h"

namespace {

class HintAnserPopTest : public GameTest {
 protected:
  HintAnserPop& open() {
    play("stage 1\ngap 12\ntap _hintBtn");
    return game().find<HintAnserPop>("HintAnserPop");
  }
};

TEST_F(HintAnserPopTest, OnlyAFinishedVideoUnlocksAndItCostsNoFreeUse) {
  HintAnserPop& pop = open();
  pop.adCallBack(VideoAdResult::CANCELED);
  play("expect hidden NoAdPop\nexpect visible _viewingBtn");

  pop.adCallBack(VideoAdResult::FAILED);
  play("wait 12\ntap NoAdPop._dialogMC._closeBtn\nexpect hidden NoAdPop");
  pop.adCallBack(VideoAdResult::TIMEOUT);
  play("wait 12\nexpect visible NoAdPop\ntap _answerBtn\nexpect hidden NoAdPop");
  play("expect saved-at hintKaihoArr 1 0");

  // The reward still counts when the popup has been closed meanwhile.
  play("tap _hintBtn HintAnserPop._dialogMC._closeBtn\nexpect hidden HintAnserPop");
  pop.adCallBack(VideoAdResult::FINISHED);
  play("tap _hintBtn\nexpect visible _hintContainerMC");
  play("expect saved-at hintKaihoArr 1 1");
  EXPECT_EQ(game().saved("hintFreeStock"), "3");
}

TEST_F(HintAnserPopTest, ResultThatArrivesAfterTheTeardownDoesNothing) {
  const rt::Ref<HintAnserPop> pop = open();
  const rt::DisplayObject& videoButton = game().find("_viewingBtn");
  // It runs after the scene's step, so in the very frame of the request.
  rt::FrameListener tearDown{[&] {
    if (videoButton.pointerEnabled()) return;
    main().sceneController->toScene(sceneClassOf<SelectScene>());
    pop->_remove();
    tearDown.stop();
  }};
  tearDown.start();
  play("tap _viewingBtn");
  ASSERT_FALSE(tearDown.running());

  wait(31 * 24);
  EXPECT_FALSE(videoButton.pointerEnabled()) << "every result switches it on again";
  EXPECT_EQ(pop->numChildren(), 0);
  play("expect saved-at hintKaihoArr 1 0");
}

}  // namespace
