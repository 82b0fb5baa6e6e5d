#include "services/SysUtil.h"

#include "runtime/display/Bitmap.h"
#include "services/ServicesTest.h"

namespace {

using enum rt::Platform;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using SysUtilTest = ServicesTest;

TEST_F(SysUtilTest, OpensOnlyTheWebAndAPhonesOwnStore) {
  // The scheme is in capitals to show that its case does not matter.
  const std::string web = "HTTPS://example.invalid/a?b=c";
  const std::string appStore = "itms-apps://apps.invalid/app/id1";
  const std::string market = "market://details?id=box";
  for (const auto& [platform, opened] : {std::pair{Desktop, Lines{web}},
                                         {Ios, Lines{web, appStore}},
                                         {Android, Lines{web, market}}}) {
    pickUp(platform);
    start();
    // The list is the same on each platform. A phone opens the web link and its own store's link,
    // a desktop only the web link.
    for (const std::string& url : Lines{web, appStore, market, "file://host/etc/passwd", "--help",
                                        "javascript:alert(1)", "line://nv/chat", ""}) {
      SysUtil::openUrl(url);
    }
    EXPECT_EQ(host().openedLinks, opened);
  }
}

TEST_F(SysUtilTest, LinksLeadToTheirOwnHostsAndTheContactNowhere) {
  // The settings hold bare hosts, so the helper has to put the scheme in front.
  game().settings().set("makerSite", "maker.invalid");
  game().settings().set("socialPage", "social.invalid/maker");
  start();
  SysUtil::openPrivacyPolicy();
  // French leads to the English page, while a call without a language leads to the plain one.
  SysUtil::openPrivacyPolicy("fr");
  SysUtil::openSocialPage();
  // This opens nothing and reports one error, so the list below holds three links for four calls.
  SysUtil::openContact();
  EXPECT_THAT(host().openedLinks, ElementsAre("https://maker.invalid/app_p/privacy.html",
                                              "https://maker.invalid/app_p/privacy_en.html",
                                              "https://social.invalid/maker"));
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("ServerAccessManager が必要。")));
  EXPECT_EQ(SysUtil::storeRedirectUrl(), "https://tavilune.invalid/qv-box");
}

TEST_F(SysUtilTest, TheShareSheetSuspendsTheAppForExactlyAsLongAsItIsOpen) {
  pickUp(Ios);
  launch();
  const auto picture = rt::BitmapData::filled(2, 2, 0);
  SysUtil::openShare("箱", picture);
  ASSERT_EQ(share->items.size(), 1u);
  EXPECT_EQ(share->items[0].text, "箱");
  EXPECT_EQ(share->items[0].image, picture);

  // Neither a cancelled share nor a return from the background ends the suspension. Only the
  // closing of the sheet does.
  share->events.emit({rt::ShareEvent::CANCELLED});
  game().away(1);
  EXPECT_TRUE(main().chudanFlg);
  share->events.emit({rt::ShareEvent::CLOSED});
  EXPECT_FALSE(main().chudanFlg);

  // No closing event comes when the sheet fails to open, so the flag has to be cleared on the
  // error, or the game would stay suspended.
  share->broken = true;
  SysUtil::openShare("箱");
  EXPECT_FALSE(main().chudanFlg);
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("toShare でERROR発生no sheet")));

  pickUp(Desktop);
  start();
  SysUtil::openShare("箱");
  EXPECT_FALSE(main().chudanFlg);
}

TEST_F(SysUtilTest, LocalNotificationsSleepUntilInitialisedAndAreCancelledAtAResume) {
  pickUp(Android);
  start();
  // Before the initialisation a reservation is dropped, and a resume leaves the badge at 3.
  SysUtil::reserveLocalNotification("題", "文", 60);
  game().away(1);
  EXPECT_THAT(local->pending, IsEmpty());
  EXPECT_EQ(local->badge, 3);

  SysUtil::initLocalNotification();
  // An empty text, a delay of 0 and a missing permission each drop a reservation, so only the one
  // with 60 seconds remains.
  SysUtil::reserveLocalNotification("題", "", 60);
  SysUtil::reserveLocalNotification("題", "文", 0);
  SysUtil::reserveLocalNotification("題", "文", 60);
  local->allowed = false;
  SysUtil::reserveLocalNotification("題", "文", 61);
  ASSERT_EQ(local->pending.size(), 1u);
  EXPECT_EQ(local->pending[0].channel, "app_channel");
  EXPECT_EQ(local->pending[0].delaySeconds, 60);

  game().away(1);
  EXPECT_THAT(local->pending, IsEmpty());
  EXPECT_EQ(local->badge, 0);

  // A notification that merely arrives records nothing. The one that was tapped to start the game
  // leaves the event in the save.
  local->notifications.emit({.type = rt::NotificationEvent::NOTIFICATION});
  local->notifications.emit({.type = rt::NotificationEvent::SELECTED, .startup = true});
  EXPECT_EQ(game().saved("System.SendWaitingEvents"), "SYS-StartupFromNotification");
}

TEST_F(SysUtilTest, KeepsTheUserIdAndResetsThePlayData) {
  start();
  const std::string id = SysUtil::getUserId();
  EXPECT_THAT(id, testing::MatchesRegex("[a-zA-Z]{16}"));
  // The id has to come from the save after this, not from memory.
  game().kill();
  start();
  EXPECT_EQ(SysUtil::getUserId(), id);

  const Lines keys = {"System.PlayTimeSec", "System.ISCount", "System.RVCount"};
  // The keys get 1, 2 and 3, so a getter that reads the wrong key shows.
  for (int count = 1; const std::string& key : keys) data().set(key, count++);
  EXPECT_THAT((std::array{SysUtil::getPlayTimeSec(), SysUtil::getISViewsCount(),
                          SysUtil::getRVViewsCount()}),
              ElementsAre(1, 2, 3));
  SysUtil::resetPlayData();
  // The reset writes zeros and does not remove the keys.
  for (const std::string& key : keys) EXPECT_EQ(game().saved(key), "0") << key;
}

}  // namespace
