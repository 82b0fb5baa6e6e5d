#include "ads/AppLovinMax.h"

#include <gmock/gmock.h>

#include "app/MainShori.h"
#include "runtime/core/Error.h"
#include "save/BaseSharedObject.h"
#include "support/AdsTest.h"
#include "support/NativeStandIn.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// A phone whose library holds no video until a test says so.
class AppLovinMaxTest : public AdsTest {
 protected:
  void usePhone(rt::Platform platform = rt::Platform::Android,
                std::optional<rt::PixelSize> screen = {}) {
    use({.platform = platform, .screen = screen});
    installLibrary();
  }
  void installLibrary() {
    library = NativeStandIn::install(host(), "jp.kestrune.Max");
    library->answer("ShowInterstitialAd", true);
    library->answer("ShowRewardedAd", true);
  }
  // Needs usePhone() first. The last line throws away the calls of the set-up, so that a test's
  // first look shows only what it caused itself.
  void startLibrary() {
    launch();
    allowAds();
    report("didInitializeSdk");
    orders();
  }
  // Further fields may follow the unit after a comma, as in "BN,Revenue:0.25". The one millisecond
  // lets the game take the event in before the test goes on.
  void report(const char* event, const std::string& unit = "") {
    library->sendStatus(event, "AdUnitID:" + unit);
    host().advance(1);
  }
  void holdVideos(bool held) {
    library->answer("IsReadyInterstitialAd", held);
    library->answer("IsReadyRewardedAd", held);
  }
  // The calls since the last look, without the questions.
  std::vector<std::string> orders() {
    auto calls = library->takeCalls();
    // How often readiness is asked depends on how many frames pass, so these calls would make the
    // exact lists below unsteady.
    std::erase_if(calls, [](const std::string& call) { return call.starts_with("IsReady"); });
    return calls;
  }

  std::shared_ptr<NativeStandIn> library;
};

TEST_F(AppLovinMaxTest, StartsOnceAllIsThereAndSetsEveryUnitUpInOrder) {
  // The units of the two phones differ by a leading "i", which shows that each takes its own from
  // the list: "iIS" on iOS, "IS" on Android.
  for (const auto& [platform, i] :
       {std::pair{rt::Platform::Ios, std::string("i")}, {rt::Platform::Android, ""}}) {
    usePhone(platform);
    game().settings().set("makerSite", "maker.invalid");
    launch();
    ads().setup(std::nullopt, true);
    ads().setup("secret-identifier", false);
    EXPECT_THAT(orders(), IsEmpty());

    // Nothing may reach the library before ads are allowed, and the second permission must not
    // start it again: InitializeSdk appears once.
    allowAds();
    allowAds();
    EXPECT_THAT(
        orders(),
        ElementsAre("SetConsentFlowSettings(false, https://maker.invalid/app_p/privacy.html, )",
                    "InitializeSdk(false)"));
    EXPECT_EQ(library->lastFunction, "jp.kestrune.Max.InitializeSdk");
    EXPECT_FALSE(game().logged("secret-identifier"));

    report("didInitializeSdk");
    // A unit is set up before it is loaded, and the banner and the rectangle are hidden as soon as
    // they are created, so neither appears before the game asks for it.
    EXPECT_THAT(orders(),
                ElementsAre("InitInterstitialAd(" + i + "IS)", "LoadInterstitialAd()",
                            "InitRewardedAd(" + i + "RV)", "LoadRewardedAd()",
                            "CreateBanner(" + i + "BN, bottom_center)", "HideBanner(" + i + "BN)",
                            "CreateMRec(" + i + "MR)", "HideMRec(" + i + "MR)"));
  }
  EXPECT_THAT(server.requests(UNIT_LIST)[0].target, testing::HasSubstr("?app_id=178&rnd="));
}

TEST_F(AppLovinMaxTest, InReviewModeOnlyTheRewardedVideoLoads) {
  // A reply that names the game's own version turns review mode on.
  server.answer(REVIEW_CHECK, {.body = "sinsei_v_no=" + game().settings().version()});
  usePhone(rt::Platform::Ios);
  launch();
  allowAds();
  orders();
  report("didInitializeSdk");
  EXPECT_THAT(orders(),
              ElementsAre("InitInterstitialAd(iIS)", "InitRewardedAd(iRV)", "LoadRewardedAd()"));
}

TEST_F(AppLovinMaxTest, AsksAgainForAGarbledListButNotForAnEmptyOne) {
  // A list that names no unit for this phone is still an answer, and is not asked for again. Text
  // without any pair, or an error status whatever its body says, is none, and the next request
  // gets the fixture's usual list.
  const struct {
    LoopbackServer::Reply first;
    bool starts;
  } cases[] = {
      {{.body = ""}, false},
      {{.body = "&chd=0"}, false},
      {{.body = "max_re_ios=iRV&max_re_and="}, false},
      {{.body = "Service unavailable"}, true},
      {{.status = 500, .body = "error=1"}, true},
  };
  for (const auto& [first, starts] : cases) {
    usePhone();
    game().allowError("[AppLovinMax");
    server.answerOnce(UNIT_LIST, first);
    start();
    allowAds();
    // The second request falls between 4 and 6 s after the start, so nothing may have begun at 4
    // and the library must be starting by 6.
    wait(4 * 24);
    EXPECT_THAT(orders(), IsEmpty());
    wait(2 * 24);
    EXPECT_EQ(!orders().empty(), starts) << first.body;
  }
}

TEST_F(AppLovinMaxTest, AStartThatFailsCanBeTriedAgainAndAMissingUnitIsNeverNamed) {
  // Only Android's rewarded unit is named, and its %20 must arrive decoded, as "R V".
  server.answer(UNIT_LIST, {.body = "max_re_and=R%20V"});
  use({.platform = rt::Platform::Android});
  launch();
  allowAds();
  installLibrary();
  // The first permission failed for want of the library; this one finds it but its start throws.
  // Neither failure may block the third attempt below.
  library->answerWith("InitializeSdk",
                      [](const auto&) -> rt::NativeValue { throw rt::Error("no"); });
  allowAds();
  EXPECT_THAT(game().takeErrors(),
              ElementsAre(testing::HasSubstr("SDK 初期化失敗: this device lacks"),
                          testing::EndsWith("SDK 初期化失敗: no")));

  library->answer("InitializeSdk", {});
  allowAds();
  orders();
  report("didInitializeSdk");
  report("didLoad", "");
  // The list has no unit for the banner or the interstitial, so neither request may reach the
  // library.
  ads().showHeader();
  ads().showInterAdMC();
  EXPECT_THAT(orders(), ElementsAre("InitRewardedAd(R V)", "LoadRewardedAd()"));
  EXPECT_FALSE(game().logged("ロードが完了した"));
}

TEST_F(AppLovinMaxTest, FailedLoadsBackOffAndWaitWhileTheAppIsAway) {
  usePhone();
  startLibrary();
  game().allowError("ロードに失敗した");
  // Reports a failure and counts the seconds until a new load goes out, giving up at 60. Readiness
  // is asked every second, which must not hasten the retry.
  const auto secondsToRetry = [this] {
    report("didFailToLoad", "IS");
    int seconds = 0;
    for (; orders().empty() && seconds < 60; ++seconds) {
      ads().isReadyInterstitial();
      host().advance(1000);
    }
    return seconds;
  };
  // The wait doubles with each failure in a row and stops growing at 16 s; a load that succeeds
  // brings it back to 2.
  for (const int expected : {2, 4, 8, 16, 16}) EXPECT_EQ(secondsToRetry(), expected);
  report("didLoad", "IS");
  EXPECT_EQ(secondsToRetry(), 2);

  game().runtime().setActive(false);
  orders();
  report("didFailToLoad", "IS");
  host().advance(60'000);
  EXPECT_THAT(orders(), IsEmpty());
  // The retry that fell due during the absence goes out once, on return.
  game().runtime().setActive(true);
  ads().isReadyInterstitial();
  EXPECT_THAT(orders(), ElementsAre("LoadInterstitialAd()"));
  // One step on from the 2 s above: the failure reported while the app was away has not lengthened
  // the wait.
  EXPECT_EQ(secondsToRetry(), 4);
}

TEST_F(AppLovinMaxTest, AClickOrALateRewardCountsWithinASecondOfTheHide) {
  // The hide leaves the result open for about a second. A reward 500 ms later still counts, one at
  // 1500 ms finds "canceled" already given; a click earns the reward too, a mere display does not.
  const struct {
    const char* event;
    int millisecondsAfterHide;
    const char* result;
  } cases[] = {{"didRewardUser", 500, "finished"},
               {"didRewardUser", 1500, "canceled"},
               {"didClick", 0, "finished"},
               {"didDisplay", 0, "canceled"}};
  usePhone();
  startLibrary();
  for (const auto& [event, delay, result] : cases) {
    holdVideos(true);
    report("didLoad", "RV");
    ads().playRewardedAd("Hint", noteResult());
    // The video is used up once shown, so the library must no longer claim to hold one when the
    // adapter loads the next.
    holdVideos(false);
    report("didHide", "RV");
    host().advance(delay);
    report(event, "RV");
    host().advance(1000);
    EXPECT_THAT(std::exchange(results, {}), ElementsAre(result)) << event << delay;
    EXPECT_THAT(orders(), ElementsAre("HideBanner(BN)", "HideMRec(MR)", "ShowRewardedAd()",
                                      "LoadRewardedAd()"));
  }
}

TEST_F(AppLovinMaxTest, OnlyTheLibrarysEventsOrAShowThatRaisesEndAPlay) {
  usePhone();
  startLibrary();
  game().allowError("動画を表示できなかった");
  holdVideos(true);
  // An extension may well answer nothing, and still show the video.
  library->answer("ShowRewardedAd", {});
  ads().playRewardedAd("Hint", noteResult());
  // The empty answer to the show is no failure: the game stays suspended until the library's
  // events end the play.
  EXPECT_TRUE(main().chudanFlg && ads().isPlayingVideoAd());
  report("didRewardUser", "RV");
  report("didHide", "RV");
  host().advance(1000);
  EXPECT_THAT(results, ElementsAre("finished"));

  library->answerWith("ShowRewardedAd",
                      [](const auto&) -> rt::NativeValue { throw rt::Error("no"); });
  ads().playRewardedAd("Hint", noteResult());
  EXPECT_FALSE(main().chudanFlg || MainShori::chudanSystemFlg || ads().isPlayingVideoAd());

  // The video expires between the facade's question and the adapter's.
  library->answerWith("IsReadyRewardedAd", [this](const auto&) { return holdVideos(false), true; });
  ads().playRewardedAd("Hint", noteResult());
  EXPECT_THAT(results, ElementsAre("finished", "failed", "failed"));

  // The failed request's time must not earn a later play its reward.
  host().advance(20'000);
  holdVideos(true);
  game().allowError("動画の表示に失敗した");
  ads().playInterstitial("SceneChange", noteResult());
  report("didFailToDisplay", "IS");
  EXPECT_EQ(results.at(3), "failed");
}

TEST_F(AppLovinMaxTest, PlacesTheRectangleInEachPhonesPixels) {
  const auto placeholder = rt::make<rt::Bitmap>(rt::BitmapData::filled(600, 500, 0));
  // Its middle is at (20 + 300, 310 + 250) = (320, 560), that of a stage 640 by 1120, so it
  // belongs in the middle of the phone: (160, 320) here and (180, 380) below, where 760 is the
  // height left. The scale is the share of the width, 600 / 640 = 0.9375, on both.
  placeholder->setPosition({20, 310});

  usePhone(rt::Platform::Ios, rt::PixelSize{320, 640});
  startLibrary();
  ads().showRectan(placeholder.get());
  report("didLoad", "iMR");
  const auto placed = "UpdateMRecPosition(iMR, 0.9375, 160, 320)";
  EXPECT_THAT(orders(), ElementsAre(placed, "ShowMRec(iMR)", placed, "ShowMRec(iMR)"));

  usePhone(rt::Platform::Android, rt::PixelSize{360, 800});
  startLibrary();
  MainShori::STAGE_HEIGHT = 760;  // The system's bars take the rest.
  ads().showRectan(placeholder.get());
  EXPECT_THAT(orders(), Contains("UpdateMRecPosition(MR, 0.9375, 180, 380)"));
}

TEST_F(AppLovinMaxTest, RelaysOnlyRevenueThatIsANumber) {
  usePhone();
  startLibrary();
  // 0.25 and 0.5 add up to the saved 0.75; "much" must neither change the sum nor spoil it.
  for (const std::string revenue : {"0.25", "much", "", "0.5"}) {
    report("didPayRevenue", "BN,Revenue:" + revenue);
  }
  EXPECT_EQ(main().so->data["System.Tenjin.AdRevenue"].toNumber(), 0.75);
}

}  // namespace
