#include "ads/max/Max.h"

#include <gmock/gmock.h>

#include <cmath>

#include "drive/Driver.h"
#include "runtime/core/Error.h"
#include "runtime/display/Stage.h"
#include "support/NativeStandIn.h"

namespace {

using testing::ElementsAre;

// The root is a bare sprite, so whatever appears on the stage comes from Max and not from the
// game.
drive::Driver emptyApp(rt::Platform platform) {
  return {[] { return rt::make<rt::Sprite>(); }, {.platform = platform}};
}

TEST(MaxEvent, ReadsAStatusTextLeniently) {
  // Shows the parser's quirks: the later of two equal keys wins, a leading space stays while a
  // trailing one goes, a key is cut out wherever it stands (xDspName:y gives xy), and a comma ends
  // a value even inside a message.
  const auto event = MaxEvent::fromStatus(
      "didLoad",
      ",AdUnitID:old , AdUnitID: a ,,xDspName:y,CreativeId:c,ErrorMessage:no fill, sorry,");
  EXPECT_EQ(event.adUnitID, " a");
  EXPECT_EQ(event.dspName, "xy");
  EXPECT_EQ(event.creativeId, "c");
  EXPECT_EQ(event.errorMessage, "no fill");
  EXPECT_EQ(event.revenue(), 0);
  EXPECT_EQ(MaxEvent::fromStatus("", "Revenue: 1.5e-3").revenue(), 0.0015);
  // Trailing text spoils the whole number: the result is NaN and not 1.5.
  EXPECT_TRUE(std::isnan(MaxEvent::fromStatus("", "Revenue:1.5$").revenue()));
}

TEST(Max, SpeaksTheNativeNamesThatTheGameNeverUses) {
  auto app = emptyApp(rt::Platform::Ios);
  const auto library = NativeStandIn::install(app.host(), "jp.kestrune.Max");
  app.start();
  EXPECT_EQ(Max::extensionVersion(), "1.2.3");
  library->descriptor.reset();
  EXPECT_EQ(Max::extensionVersion(), "ERROR");

  Max max;
  // Comes before setup, so it must not reach the library. The exact list of calls below would show
  // it.
  max.setMute(false);
  max.setup(app.stage());
  library->answer("IsMuted", true);
  EXPECT_TRUE(max.isMuted());
  EXPECT_FALSE(max.isInitializedSdk());
  max.setHasUserConsent(true);
  max.setIsAgeRestrictedUser(false);
  max.setDoNotSell(true);
  max.setDebugUserGeographyGDPR();
  max.setMute(true);
  max.showMediationDebugger();
  max.setCreativeDebuggerEnabled(true);
  max.destroyBanner("b");
  max.destroyMRec("m");
  max.dispose();
  // The library would still answer true. After dispose it is no longer asked, and the list holds a
  // single IsMuted().
  EXPECT_FALSE(max.isMuted());
  EXPECT_THAT(
      library->calls,
      ElementsAre("IsMuted()", "IsInitializedSdk()", "SetHasUserConsent(true)",
                  "SetIsAgeRestrictedUser(false)", "SetDoNotSell(true)",
                  "SetDebugUserGeographyGDPR()", "SetMute(true)", "ShowMediationDebugger()",
                  "SetCreativeDebuggerEnabled(true)", "DestroyBanner(b)", "DestroyMRec(m)"));
}

TEST(MaxStub, ARewardedVideoTakes120FramesAndReportsItsRewardAfterItsHide) {
  auto app = emptyApp(rt::Platform::Desktop);
  app.start();
  Max max;
  max.setup(app.stage());
  std::vector<std::string> events;
  std::vector<rt::Connection> listeners;
  for (const char* type : {"didLoad", "didDisplay", "didHide", "didRewardUser"}) {
    listeners.push_back(max.addEventListener(
        type, [&](const MaxEvent& event) { events.push_back(event.type + ' ' + event.adUnitID); }));
  }
  max.initializeSdk();
  EXPECT_TRUE(max.showRewardedAd() && max.showInterstitialAd()) << "whatever the simulation does";
  EXPECT_THAT(events, testing::IsEmpty()) << "there is no view yet";

  // Loading takes 120 frames from the first request. The second request at frame 60 must neither
  // start the count again, which would put readiness at 180, nor bring a second didLoad.
  max.initRewardedAd("RV");
  max.loadRewardedAd();
  app.wait(60);
  max.loadRewardedAd();
  app.wait(59);
  EXPECT_FALSE(max.isReadyRewardedAd());
  app.wait(1);
  EXPECT_TRUE(max.isReadyRewardedAd() && max.showRewardedAd());
  app.press(app.point("rewardButton"));
  EXPECT_THAT(events, ElementsAre("didLoad RV", "didDisplay RV", "didHide RV", "didRewardUser RV"));
  // One load is good for one showing.
  EXPECT_FALSE(max.isReadyRewardedAd());
}

TEST(MaxStub, TheBannerChangesItsPlaceByItselfUntilItIsTapped) {
  auto app = emptyApp(rt::Platform::Desktop);
  app.start();
  Max max;
  max.setup(app.stage());
  EXPECT_THROW(max.createBanner("BN", MaxAdViewPosition::TOP_LEFT), rt::Error);
  max.createBanner("BN", MaxAdViewPosition::CENTERED);
  max.showBanner("BN");
  const rt::DisplayObject& banner = app.find<rt::Sprite>("Max_320x50").childAt(0);
  // Shrinks the bounds by a hair before rounding outwards, as a right edge of 544.0000001 would
  // otherwise come out as 545.
  const auto place = [&] { return banner.stageBounds().inflated(-1e-6).roundedOut(); };

  // The 320 x 50 banner is enlarged 1.4 times to 448 x 70 and centred: (640 - 448) / 2 = 96. Taps
  // move it from the top to the bottom of a strip 100 high, then fill the strip.
  EXPECT_EQ(place(), (rt::Rect{96, 510, 448, 70}));
  app.tap("Max_320x50");
  EXPECT_EQ(place(), (rt::Rect{96, 540, 448, 70}));
  app.tap("Max_320x50");
  const auto moved = [&] { return place() != rt::Rect{0, 510, 640, 100}; };
  // Must time out: once tapped, the banner stays put for 7200 frames, until showBanner sets it
  // changing again.
  EXPECT_FALSE(app.waitFor(moved, 300 * 24));
  max.showBanner("BN");
  EXPECT_TRUE(app.waitFor(moved, 300 * 24));
}

}  // namespace
