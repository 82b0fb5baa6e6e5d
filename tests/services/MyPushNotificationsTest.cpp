/*
 * Checks when a push token is posted to the server, in what form, and when a phone registers for
 * one. launchWith plays a whole launch and hands back the queries of that launch alone. The save
 * and the server carry over between launches, so an expectation builds on the launches above it.
 * The date text that the sending time is kept in is tested apart at the end.
 */
#include "services/MyPushNotifications.h"

#include <ranges>

#include "services/DateText.h"
#include "services/ServicesTest.h"

namespace {

using namespace std::chrono_literals;
using enum rt::RegistrationEvent::Type;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string PATH = "/api/v1/firebase_token";
const std::string QUERY = "app_id=178&os=android&env=production&token=";

class MyPushNotificationsTest : public ServicesTest {
 protected:
  void SetUp() override {
    pickUp(rt::Platform::Android);
    push->status = rt::Authorisation::AUTHORISED;
    serve();
  }

  // Starts the game with the service's debug log on, and registers as a phone does, which names the
  // token twice. Gives the queries that the server gets within a minute.
  Lines launchWith(const std::string& token) {
    // The server still holds the requests of earlier launches in the same test, so their number is
    // noted here and dropped below.
    const std::size_t before = server->requests(PATH).size();
    start();
    services().pushNotification->setDebugLogEnabled();
    services().pushNotification->initialize();
    consentInformationArrives();
    push->registration.emit({TokenChanged, token});
    push->registration.emit({Success, token});
    pass(60);

    Lines queries;
    for (const auto requests = server->requests(PATH);
         const auto& request : requests | std::views::drop(before)) {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.body, "");
      // The extra one skips the question mark after the path. The tail from the last "&rnd=" is
      // then cut so that tests can compare whole queries.
      const std::string query = request.target.substr(PATH.size() + 1);
      queries.push_back(query.substr(0, query.rfind("&rnd=")));
    }
    return queries;
  }
};

TEST_F(MyPushNotificationsTest, SendsATokenThatIsNewOrAWeekOldAndNeverLogsIt) {
  // The reply repeats the token, so the log check at the end also covers what the server sends
  // back.
  server->answer(PATH, {.body = "saw secret:1"});
  EXPECT_THAT(launchWith("secret:1"), ElementsAre(QUERY + "secret:1"));
  EXPECT_EQ(push->service.channels.size(), 2u);

  // launchWith adds a minute of its own, so the token is about a minute short of seven days old
  // here and a minute past them at the next launch.
  host().setDate(host().date() + 7 * 24h - 2min);
  EXPECT_THAT(launchWith("secret:1"), IsEmpty());
  host().setDate(host().date() + 1min);
  EXPECT_THAT(launchWith("secret:1"), ElementsAre(QUERY + "secret:1"));

  data().set("System.FCMTokenSentAt", "Mon Foo 16 12:00:00 GMT+0900 2999");
  EXPECT_THAT(launchWith("secret:1"), SizeIs(1)) << "an unreadable date counts as none";

  // The ampersand has to be escaped, or it would end the parameter. The token sent before differs,
  // so it goes along as old_token.
  EXPECT_THAT(launchWith("secret&2"), ElementsAre(QUERY + "secret%262&old_token=secret:1"));
  EXPECT_TRUE(game().logged("&token=********&old_token=********&rnd="));
  EXPECT_FALSE(game().logged("secret"));
}

TEST_F(MyPushNotificationsTest, AChangedTokenThatFailsThreeTimesGoesOutAtTheNextLaunch) {
  launchWith("old");
  game().allowError("HTTP status 500");
  server->answer(PATH, {.status = 500});
  // The new token is saved although all three posts failed, which is why the next launch sends it
  // again without an old_token.
  EXPECT_EQ(launchWith("new"), Lines(3, QUERY + "new&old_token=old"));
  EXPECT_EQ(game().saved("System.FCMToken"), "new");

  server->answer(PATH, {});
  EXPECT_THAT(launchWith("new"), ElementsAre(QUERY + "new"));
  EXPECT_THAT(launchWith("new"), IsEmpty());
}

TEST_F(MyPushNotificationsTest, RegistersOnResumeUntilItHasSucceeded) {
  push->status = rt::Authorisation::DENIED;
  start();
  consentInformationArrives();
  game().away(1);
  EXPECT_EQ(timesLogged("[Phone] register"), 0);

  push->status = rt::Authorisation::AUTHORISED;
  game().away(1);
  game().away(1);
  EXPECT_EQ(timesLogged("[Phone] register"), 1) << "the first is still under way";

  // A failure ends the attempt, so the next resume registers again. After the success a further
  // resume adds nothing, and the count stays at 2.
  push->registration.emit({Failure, "no service", 7});
  EXPECT_THAT(game().takeErrors(), ElementsAre(testing::EndsWith("code: 7, data: no service")));
  game().away(1);
  push->registration.emit({Success, "token"});
  game().away(1);
  EXPECT_EQ(timesLogged("[Phone] register"), 2);
}

TEST(DateTextTest, ReadsAnyTimeZoneAndWhatItWrites) {
  // This is 03:00 UTC on 16 June 2025: 12:00 less nine hours, or 23:30 the evening before plus
  // three and a half.
  constexpr std::int64_t NOON_IN_JAPAN = 1'750'042'800;
  EXPECT_EQ(DateText::parse("Mon Jun 16 12:00:00 GMT+0900 2025"), NOON_IN_JAPAN);
  EXPECT_EQ(DateText::parse("Sun Jun 15 23:30:00 GMT-0330 2025"), NOON_IN_JAPAN);
  EXPECT_EQ(DateText::parse(DateText::of(rt::Date(std::chrono::seconds(NOON_IN_JAPAN)))),
            NOON_IN_JAPAN);
  // June has 30 days, so a day that fits the pattern but not the calendar is refused.
  EXPECT_EQ(DateText::parse("Mon Jun 31 12:00:00 GMT+0900 2025"), std::nullopt);
  EXPECT_EQ(DateText::parse("2025-06-16"), std::nullopt);
}

}  // namespace
