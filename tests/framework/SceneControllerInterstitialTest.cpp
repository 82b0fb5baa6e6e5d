/*
 * Drives whole scene changes with an advertisement due and checks that the next scene waits behind
 * the closed curtain until the advertisement is gone. The fixture sets up the conditions and the
 * shared wait, and the tests vary what the advertisement does: it plays, fails, has no video unit,
 * is switched off, or is asked for without a scene change.
 */
#include "framework/SceneController.h"
#include "game/Pro.h"
#include "game/select/SelectScene.h"
#include "support/AdsTest.h"

namespace {

class SceneControllerInterstitialTest : public AdsTest {
 protected:
  // Leaves a box as after the third result beyond the first theme, when one is due.
  void leaveBox() {
    play("stage 1");
    allowAds();
    Pro& pro = *main().pro;
    pro.setStageSelectNo(11);
    pro.stageClearFlg = true;
    pro.stageClearNum = 3;
    scenes().toScene(sceneClassOf<SelectScene>());
    pro.setStageSelectNo(1);
  }
  void expectCurtainHeldBehind(const char* name) {
    game().until(
        name, [&] { return shows(name); }, 96);
    // Appearing is not enough: 240 frames later it must still be there with no scene started, so
    // that nothing but closing it lets the change go on.
    wait(240);
    EXPECT_TRUE(shows(name) && scenes().loading->isShown());
    EXPECT_EQ(scenes().getStartClass(), std::nullopt);
  }
  SceneController& scenes() { return *main().sceneController; }
};

TEST_F(SceneControllerInterstitialTest, AVideoPlaysBehindTheCurtainAndResetsTheConditions) {
  leaveBox();
  expectCurtainHeldBehind(VIDEO);
  // The close button can still be tapped after back, so back does not end a video, unlike the
  // static kind below.
  play("back\ntap Max_VIDEO_AD.closeButton\nuntil scene SelectScene 24\nexpect hidden InterAdMC");
  play("expect log 動画インステ終了。 区分: SceneChange\nexpect log Event: IS-SceneChange");
  EXPECT_EQ(ads().getLastInterChangeCnt(), 0);
}

TEST_F(SceneControllerInterstitialTest, AVideoThatFailsFallsBackOnTheStaticOne) {
  leaveBox();
  play("allow error 動画の表示に失敗した\nwait 48\ntap Max_VIDEO_AD.failButton");
  expectCurtainHeldBehind(RECTANGLE);
  play("tap InterAdMC.closeButton\nuntil scene SelectScene 24");
  EXPECT_EQ(ads().getInterstitialViewsCount(), 0);
}

TEST_F(SceneControllerInterstitialTest, WithoutAVideoUnitTheStaticOneComesAndBackClosesIt) {
  server.answer(UNIT_LIST, {.body = "max_rec_and=MR"});
  leaveBox();
  expectCurtainHeldBehind("InterAdMC");
  play("back\nuntil scene SelectScene 24");
}

TEST_F(SceneControllerInterstitialTest, NoAdsModeSkipsIt) {
  // The launch comes first because the mode has to be set before leaveBox makes an advertisement
  // due.
  launch();
  ads().enableNoAdsMode();
  leaveBox();
  play("until scene SelectScene 28");
}

TEST_F(SceneControllerInterstitialTest, OneOnRequestCoversTheSceneAndGivesItBack) {
  play("stage 1");
  allowAds();
  // No change is under way here, so the same GameScene must be there once the curtain has opened.
  scenes().showInterNow("Now");
  play("wait 48\ntap Max_VIDEO_AD.closeButton\nuntil hidden Loading 24\nexpect scene GameScene");
  play("expect log Event: IS-Now\nexpect visible Max_320x50");
}

}  // namespace
