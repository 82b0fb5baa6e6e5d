/*
 * Drives the ad facade from outside, in a running game: a test launches, lets ads start, changes
 * scenes or lets time pass, then looks at the stage, the mute, the log and the result strings that
 * callbacks brought. Those strings gather in results through noteResult(), in the order of their
 * arrival, so a test that loops must empty it between cases. Waits count frames, 24 to the second.
 */
#include "ads/AdManager.h"

#include <gmock/gmock.h>

#include "ads/pop/DefaultVideoLoading.h"
#include "framework/sound/MySoundManager.h"
#include "framework/sound/SoundMaster.h"
#include "game/select/SelectScene.h"
#include "game/title/TitleScene.h"
#include "runtime/display/Stage.h"
#include "support/AdsTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AdManagerTest : public AdsTest {
 protected:
  void launchWithAds() {
    launch();
    allowAds();
  }
  // A rewarded play asked for before a video is ready opens the waiting popup instead of the
  // video, so tests of the video itself wait here first.
  void awaitRewardedVideo() {
    game().until("a rewarded video", [this] { return ads().isReadyRewardedAd(); });
  }
  bool muted() { return main().soundMaster->sm->isMutedFromSystem(); }
  // The frame tells which occasion brought the interstitial: 2 after an idle minute, 1 after a
  // return to the app.
  int interstitialFrame() { return game().find<rt::MovieClip>("InterAdMC").currentFrame(); }
};

TEST_F(AdManagerTest, TheBannerFollowsTheScreenAndYieldsToTheInterstitial) {
  play("stage 1");
  allowAds();
  play("away 1");
  EXPECT_EQ(game().find(BANNER).stageBounds(), (rt::Rect{0, 1020, 640, 100}));

  // Asking for the banner while the interstitial is up must not bring it out over the
  // interstitial, yet the banner has to be there once that closes.
  ASSERT_TRUE(ads().showInterAdMC());
  ads().showFooter();
  ads().unHideAllAds();
  EXPECT_FALSE(shows(BANNER));
  EXPECT_TRUE(muted());
  game().back();
  EXPECT_TRUE(shows(BANNER));
  EXPECT_FALSE(shows(RECTANGLE) || muted());
  // The back key closed the interstitial alone; the same key further down, with no interstitial
  // up, leaves the scene.
  play("expect scene GameScene");

  ads().showHeader();
  EXPECT_EQ(game().find(BANNER).y(), 0);
  ads().showFooter();
  EXPECT_EQ(game().find(BANNER).y(), 1020);

  play("back\nuntil scene SelectScene");
  EXPECT_FALSE(shows(BANNER) || ads().isShownFooter());
}

TEST_F(AdManagerTest, TheOneRectangleSitsOnItsFrameInAnyWindowAndGoesBackToThePage) {
  use({.screen = rt::PixelSize{1500, 700}});
  launchWithAds();
  // Scaling to an odd window leaves edges a hair off whole numbers. An edge at 320.0000001 would
  // round out to 321; drawn in by a millionth first, it gives 320.
  const auto bounds = [this](const char* name) {
    return game().find(name).stageBounds().inflated(-1e-6).roundedOut();
  };
  const auto placeholder = rt::make<rt::Bitmap>(rt::BitmapData::filled(300, 250, 0));
  placeholder->setPosition({20, 40});
  ads().showRectan(placeholder.get());

  // There is one rectangle for both places: the interstitial borrows it from the page, and closing
  // the interstitial puts it back on the placeholder, 300 by 250 at (20, 40).
  ads().showInterAdMC();
  EXPECT_EQ(bounds(RECTANGLE), bounds("adDummy"));
  play("tap InterAdMC.closeButton");
  EXPECT_EQ(bounds(RECTANGLE), (rt::Rect{20, 40, 300, 250}));

  ads().showInterAdMC();
  // Closing the page's rectangle now must not take it away from the interstitial that is using it.
  ads().closeRectan();
  EXPECT_EQ(bounds(RECTANGLE), bounds("adDummy"));
  ads().closeAllAdsAndJisha();
  EXPECT_FALSE(shows(RECTANGLE) || shows("InterAdMC") || muted());
}

TEST_F(AdManagerTest, AnIdleMinuteAndAReturnEachBringTheirInterstitial) {
  launchWithAds();
  play("away 5\nexpect hidden InterAdMC");
  changeTo(sceneClassOf<SelectScene>());

  // The pointer's move after 50 s starts the minute afresh: 1200 + 1439 frames pass without an
  // interstitial, and the next frame brings it.
  wait(50 * 24);
  game().stage().pointerMove({320, 900});
  wait(60 * 24 - 1);
  EXPECT_FALSE(ads().isShownInterAdMC());
  wait(1);
  EXPECT_EQ(interstitialFrame(), 2);
  ads().showInterAdMC(InterAdType::ANY);
  EXPECT_EQ(interstitialFrame(), 2) << "a second show changes nothing";
  play("tap InterAdMC.closeButton\nexpect log 静止インステ終了。 区分: Houchi");
  EXPECT_EQ(ads().getLastInterSec(), 0);

  play("away 5\nexpect log 静止インステ開始。 区分: Chudan");
  EXPECT_EQ(interstitialFrame(), 1);
  EXPECT_TRUE(shows(RECTANGLE) && muted());
  // An absence this long leads back to the title, and the interstitial that was open goes with its
  // rectangle and its mute.
  play("away 900\nuntil scene TitleScene\nexpect hidden InterAdMC");
  EXPECT_FALSE(shows(RECTANGLE) || muted());
}

TEST_F(AdManagerTest, EachButtonOfTheRewardedVideoGivesItsResultAndResumesTheGame) {
  // Time watched can outweigh the button: closeMark gives "finished" after 15 s but "canceled" at
  // once, and failButton gives "finished" after 20 s but "failed" after 2.
  const struct {
    const char* button;
    int secondsWatched;
    const char* result;
  } cases[] = {
      {"rewardButton", 0, "finished"}, {"cancelButton", 14, "canceled"},
      {"closeMark", 0, "canceled"},    {"closeMark", 15, "finished"},
      {"failButton", 2, "failed"},     {"failButton", 20, "finished"},
  };
  launchWithAds();
  game().allowError("動画の表示に失敗した");
  int rewards = 0;
  for (const auto& [button, seconds, result] : cases) {
    SCOPED_TRACE(button);
    awaitRewardedVideo();
    ads().playRewardedAd("Hint", noteResult());
    wait(seconds * 24);
    play("away 0");
    EXPECT_TRUE(main().chudanFlg) << "the window's focus does not end the video's suspension";
    game().tap(std::string(VIDEO) + '.' + button);
    wait(24);

    EXPECT_THAT(std::exchange(results, {}), ElementsAre(result));
    EXPECT_FALSE(main().chudanFlg || shows(VIDEO) || ads().isPlayingVideoAd());
    // Only finished plays count as views, so over the six cases the count runs 1, 1, 1, 2, 2, 3.
    rewards += result == VideoAdResult::FINISHED;
    EXPECT_EQ(ads().getRewardedAdViewsCount(), rewards);
    EXPECT_EQ(game().logged("sendEvent() @ Event: RV-Hint"), rewards > 0);
  }
}

TEST_F(AdManagerTest, AWaitEndsOnceByCancelTimeOutOrSceneChange) {
  // This list names no ad unit, so no video ever becomes ready and each play below stays in the
  // waiting popup.
  server.answer(UNIT_LIST, {.body = "&chd=0"});
  launchWithAds();
  ads().playRewardedAd("Hint", noteResult());
  // The start button lies under the popup, so tapping it must not leave the title.
  play("tap TitleScene._startBtn\nexpect scene TitleScene\ntap DefaultVideoLoading.cancelButton");
  EXPECT_THAT(results, ElementsAre("canceled"));

  ads().playRewardedAd("Hint", noteResult());
  // The popup is still there after 718 frames and has given up by 721, around the 720 frames of 30
  // s.
  wait(30 * 24 - 2);
  EXPECT_TRUE(shows("DefaultVideoLoading"));
  wait(3);
  EXPECT_THAT(results, ElementsAre("canceled", "timeout"));

  ads().playRewardedAd("Hint", noteResult());
  changeTo(sceneClassOf<SelectScene>());
  // Long enough for the time-out of the abandoned wait to pass: it must not add a second result to
  // the "canceled" of the scene change.
  wait(31 * 24);
  EXPECT_THAT(results, ElementsAre("canceled", "timeout", "canceled"));
  EXPECT_FALSE(shows("DefaultVideoLoading"));
  EXPECT_EQ(rt::make<DefaultVideoLoading>("fr")->child("popBase").currentFrame(), 2);
}

TEST_F(AdManagerTest, APlayDuringAVideoFailsAloneAndACallbackMayAskForTheNext) {
  launchWithAds();
  // The second play is asked for from inside the first one's callback, so the facade must have
  // finished with the first before it calls back; otherwise the new request would fail like the
  // intruder's.
  ads().playInterstitial("First", [this](std::string_view result) {
    results.push_back("first " + std::string(result));
    ads().playInterstitial("Next", noteResult());
  });
  ads().playRewardedAd("Intruder", noteResult());
  EXPECT_THAT(results, ElementsAre("failed"));
  EXPECT_TRUE(main().chudanFlg);

  // The first tap ends "First", whose callback opens "Next"; the second tap ends that one. The
  // intruder is not counted among the two views.
  play("tap Max_VIDEO_AD.closeButton*2");
  EXPECT_THAT(results, ElementsAre("failed", "first finished", "finished"));
  EXPECT_TRUE(game().logged("Event: IS-First"));
  EXPECT_EQ(ads().getInterstitialViewsCount(), 2);
  EXPECT_FALSE(main().chudanFlg);
}

TEST_F(AdManagerTest, NoAdsModeLastsAndLeavesOnlyTheRewardedVideo) {
  launchWithAds();
  ads().showFooter();
  ads().enableNoAdsMode();
  EXPECT_FALSE(shows(BANNER));

  // The mode has to be in the save by now, since nothing after the kill turns it on again.
  game().kill();
  launchWithAds();
  changeTo(sceneClassOf<SelectScene>());
  ads().showFooter();
  EXPECT_FALSE(ads().isShownFooter() || ads().isReadyRectan() || ads().showInterAdMC());
  EXPECT_TRUE(ads().sinsaCheck());
  awaitRewardedVideo();
  ads().playRewardedAd("Hint", noteResult());
  EXPECT_TRUE(shows(VIDEO));
}

TEST_F(AdManagerTest, TheTestSwitchesAnswerAtOnce) {
  launchWithAds();
  ads().showFooter();
  ads().enableAdFailureMode();
  EXPECT_FALSE(shows(BANNER) || ads().isReadyFooter() || ads().isReadyRectan());
  ads().playInterstitial("A", noteResult());
  ads().playRewardedAd("B", noteResult());
  // Skipping wins over the failure mode, which is still on. The results are compared without any
  // wait, so the callbacks must run within the calls themselves.
  ads().enableVideoAdSkipMode();
  ads().playInterstitial("C", noteResult());
  ads().playRewardedAd("D", noteResult());
  EXPECT_THAT(results, ElementsAre("failed", "failed", "finished", "finished"));
  EXPECT_FALSE(game().logged("アプリ中断"));
}

TEST_F(AdManagerTest, ReviewModeIsOnForThisVersionAndForAReplyThatMakesNoSense) {
  // The version is compared as exact text with the "2.5" set below: a line break or a further zero
  // at its end makes it another version. A reply that is no such pair, like "<html>", turns review
  // mode on.
  const std::pair<const char*, bool> cases[] = {
      {"sinsei_v_no=2.5", true},
      {"sinsei_v_no=2.5\n", false},
      {"sinsei_v_no=2.50", false},
      {"", true},
      {"<html>", true},
  };
  use({.platform = rt::Platform::Ios});
  server.answer(UNIT_LIST, {});
  game().settings().set("version", "2.5");
  for (const auto& [reply, on] : cases) {
    server.answer(REVIEW_CHECK, {.body = reply});
    start();
    ads().setHouchiOn(true);
    wait();
    ads().showFooter();
    EXPECT_EQ(ads().isSinsaMode(), on) << reply;
    EXPECT_EQ(ads().getHouchiOn(), !on) << reply;
    EXPECT_EQ(ads().isShownFooter(), !on) << reply;
  }

  game().allowError("HTTP status 503");
  // The 503 is given once; the check repeated within 30 s gets the loop's last reply, "<html>",
  // and that turns review mode on.
  server.answerOnce(REVIEW_CHECK, {.status = 503, .body = "busy"});
  launch();
  EXPECT_FALSE(ads().isSinsaMode()) << "an error page is no answer";
  wait(30 * 24);
  EXPECT_TRUE(ads().isSinsaMode());

  // Android never asks, so the number of requests stays as it was.
  const auto asked = server.requests(REVIEW_CHECK).size();
  use({.platform = rt::Platform::Android});
  launch();
  EXPECT_EQ(server.requests(REVIEW_CHECK).size(), asked);
}

TEST_F(AdManagerTest, TheNetworkErrorPopupLeadsToTheTitle) {
  launch();
  changeTo(sceneClassOf<SelectScene>());
  ads().openNetworkErrorPop(main(), 320, 480);
  // While one popup is open a second request is ignored, so the position stays that of the first.
  ads().openNetworkErrorPop(main(), 0, 0);
  EXPECT_EQ(game().find("DefaultNetworkErrorPop").position(), (rt::Point{320, 480}));
  play("tap mc_closeBtn\nuntil scene TitleScene\nexpect hidden DefaultNetworkErrorPop");
  EXPECT_FALSE(ads().isOpenNetworkErrorPop() || ads().transitioningFailedScene());
}

TEST_F(AdManagerTest, AFacadeThatHasBeenGivenNothingShowsNothing) {
  launch();
  // No setup has reached this facade, so its setters must leave the getters at false and its other
  // calls must pass without effect, closing and resetting included.
  AdManager bare;
  bare.setHouchiOn(true);
  bare.setChudanFukkiOn(true);
  bare.keepTopInterAdMC();
  bare.showJishaZengamen();
  bare.showJishaWall();
  bare.showHeader();
  bare.openNetworkErrorPop(main());
  bare.onDeactivate();
  bare.onActivate();
  EXPECT_FALSE(bare.showInterAdMC() || bare.getHouchiOn() || bare.getChudanFukkiOn() ||
               bare.isShownJishaWall() || bare.zengamenCnt > 0 || bare.isOpenNetworkErrorPop());
  bare.closeAllAdsAndJisha();
  bare.reset();
}

// GameTest fails on any error line.
TEST_F(AdManagerTest, WithoutAServerNothingCoversTheGameAndTheLogFallsSilent) {
  for (const auto platform : {rt::Platform::Desktop, rt::Platform::Ios, rt::Platform::Android}) {
    useDevice({.platform = platform});
    game().settings().set("domain", "");
    launchWithAds();
    changeTo(sceneClassOf<SelectScene>());
    play("away 5\nwait 240");
    // Counted once the start has settled: the two minutes that follow may not add a line, as
    // endlessly reported retries would.
    const auto lines = game().log().size();
    wait(120 * 24);
    EXPECT_THAT(std::span(game().log()).subspan(lines), IsEmpty());
    EXPECT_FALSE(ads().isShownInterAdMC() || ads().isShownJishaZengamen() || ads().isSinsaMode());
    EXPECT_EQ(ads().isReadyRewardedAd(), platform == rt::Platform::Desktop);
  }
}

}  // namespace
