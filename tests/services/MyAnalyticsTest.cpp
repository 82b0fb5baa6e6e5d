/*
 * Checks how events travel from SysUtil's send functions through a queue in the save to the
 * server. Events wait under "System.SendWaitingEvents" and appear in received() in the order of
 * their arrival. The tests restart, suspend or refuse along the way and then compare what arrived
 * with what is still stored. On the desktop the queue empties too, but no request goes out.
 */
#include "services/MyAnalytics.h"

#include "services/ServicesTest.h"
#include "services/SysUtil.h"

namespace {

using enum rt::Platform;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

const std::string PATH = "/api_v1/send_event_ver2.php";

class MyAnalyticsTest : public ServicesTest {
 protected:
  void startOn(rt::Platform platform) {
    pickUp(platform);
    serve();
    start();
  }
  // Lists attempts and not successes: a request answered with an error counts too, so a retry
  // shows up as the same name twice.
  Lines received() const {
    Lines names;
    for (const auto& request : server->requests(PATH)) names.push_back(request.parameter("prefix"));
    return names;
  }
  std::string storedQueue() { return game().saved("System.SendWaitingEvents"); }
};

TEST_F(MyAnalyticsTest, DeliversInOrderAndOnceOnlyEventsOnce) {
  startOn(Android);
  // The second launch makes the same calls on the same save. Of these, just Stage-Total-012-Clear
  // and RV-Hint arrive again.
  for (int launch = 0; launch < 2; ++launch) {
    // The underscore becomes a hyphen and the number is padded to three digits, which gives
    // "Stage-Clear-007".
    SysUtil::sendEventUnique("Stage_Clear", 7);
    SysUtil::sendEventUnique("Stage_Clear", 7);
    for (const char* invalid : {"event 01", "event&01", "", "箱"}) SysUtil::sendEvent(invalid);
    SysUtil::sendStageClearEvent(12, false);
    SysUtil::sendStageStartEvent(100, true);
    SysUtil::sendEvent("RV-Hint");
    wait(12);
    EXPECT_EQ(storedQueue(), "");
    game().kill();
    start();
  }
  EXPECT_THAT(received(),
              ElementsAre("Stage-Clear-007", "Stage-First-012-Clear", "Stage-Total-012-Clear",
                          "Stage-First-100-Begin", "RV-Hint", "Stage-Total-012-Clear", "RV-Hint"));
  EXPECT_EQ(game().saved("System.SentUniqueEvents"), "Stage-Clear-007");
  // Stage events are remembered in a short form: Stage-First-012-Clear as F012C and
  // Stage-First-100-Begin as F100B.
  EXPECT_EQ(game().saved("System.SentUniqueStageEvents"), "F012C,F100B");
}

TEST_F(MyAnalyticsTest, TheRequestCarriesTheInstallDayOnceItIsKnown) {
  startOn(Ios);
  wait(2);
  data().set("install", 0);
  SysUtil::sendEvent("A");
  wait(2);
  data().set("install", "1");
  // This value and the queue below contain `&` and `=`. Both must arrive as %26 and %3D inside
  // their own parameter, or the server would read a second `os`.
  data().set("install_date_label", "2025-06-16&os=9");
  data().set("System.SendWaitingEvents", "B#&os=9");
  main().so->flush();
  game().kill();
  start();
  wait(2);

  const auto requests = server->requests(PATH);
  ASSERT_EQ(requests.size(), 2u);
  const std::string head = PATH + R"(\?app_id=178&os=1&v_no=)" + MainShori::vNo;
  EXPECT_THAT(requests[0].target, MatchesRegex(head + "&event_user_kubun=1&prefix=A&rnd=[0-9]+"));
  EXPECT_THAT(requests[1].target,
              MatchesRegex(head + "&event_user_kubun=1&install_date=2025-06-16%26os%3D9"
                                  "&prefix=-Begin%26os%3D9&rnd=[0-9]+"));
}

TEST_F(MyAnalyticsTest, TheQueueOutlastsAFailingServerAKillAndAnExit) {
  startOn(Ios);
  game().allowError("HTTP status 503");
  server->answer(PATH, {.status = 503});
  SysUtil::sendEventUnique("ToReview");
  // The retry falls between 29 and 31 seconds. The events added meanwhile neither bring it forward
  // nor overtake the first one.
  pass(29);
  SysUtil::sendEvent("IS-SceneChange");
  SysUtil::sendStageClearEvent(12, true);
  EXPECT_THAT(received(), ElementsAre("ToReview"));
  pass(2);
  EXPECT_THAT(received(), ElementsAre("ToReview", "ToReview"));

  for (const auto end : {&drive::Driver::kill, &drive::Driver::quit}) {
    (game().*end)();
    start();
    wait(2);
    // The entry from sendEventUnique carries `*`, the short stage form `#`, and the plain event no
    // mark. Failed attempts leave all three in place, in order.
    EXPECT_EQ(storedQueue(), "*ToReview,IS-SceneChange,#F012C");
  }

  serve();
  start();
  wait(8);
  // Killed after delivery, to show that a new launch does not send the delivered events again.
  game().kill();
  start();
  wait(8);
  EXPECT_THAT(received(), ElementsAre("ToReview", "IS-SceneChange", "Stage-First-012-Clear"));
}

TEST_F(MyAnalyticsTest, ASuspensionStopsTheRetriesAndKeepsTheOrder) {
  startOn(Android);
  game().allowError("HTTP status 503");
  server->answerOnce(PATH, {.status = 503});
  SysUtil::sendEvent("A");
  SysUtil::sendEvent("B");
  wait(3);
  // The absence is longer than the wait before a retry, yet no second attempt is made during it.
  // Afterwards A goes first and B follows.
  game().away(100);
  EXPECT_THAT(received(), ElementsAre("A"));
  wait(5);
  EXPECT_THAT(received(), ElementsAre("A", "A", "B"));
}

TEST_F(MyAnalyticsTest, ARefusalIsFinalAndOtherFailuresAreRetried) {
  for (const int status : {400, 404, 410, 408, 429, 500}) {
    SCOPED_TRACE(status);
    // After 400, 404 and 410 the event is given up and B follows at once. After 408, 429 and 500 A
    // stays at the head and holds B back until the retry.
    const bool refused = status != 408 && status != 429 && status != 500;
    startOn(Android);
    game().allowError("HTTP status");
    server->answerOnce(PATH, {.status = status});
    SysUtil::sendEvent("A");
    SysUtil::sendEvent("B");
    wait(5);
    EXPECT_EQ(received(), refused ? Lines({"A", "B"}) : Lines({"A"}));
    pass(31);
    wait(5);
    EXPECT_EQ(received(), refused ? Lines({"A", "B"}) : Lines({"A", "A", "B"}));
    EXPECT_EQ(storedQueue(), "");
    EXPECT_EQ(timesLogged("サーバーに拒否された"), refused ? 1 : 0);
  }
}

TEST_F(MyAnalyticsTest, ADesktopRecordsOneEventAFrameAndSendsNothing) {
  startOn(Desktop);
  SysUtil::sendStageHintEvent(3, 1);
  SysUtil::sendEventUnique("Hint", 1000);
  wait(1);
  EXPECT_EQ(storedQueue(), "*Hint-1000");
  wait(3);
  // Both events count as sent although no server heard of them. Three digits are a minimum, so
  // 1000 stays whole.
  EXPECT_EQ(game().saved("System.SentUniqueEvents"), "hint-003-001,Hint-1000");
  EXPECT_THAT(received(), IsEmpty());
}

TEST_F(MyAnalyticsTest, WithNoServerSetUpAPhoneKeepsItsEventsAndItsLogQuiet) {
  useDevice({.platform = Ios});
  launch();
  SysUtil::sendEventUnique("ToReview");
  pass(5);
  // Counted after the first five seconds. The hundred that follow have room for several retries,
  // and none of them may add a line.
  const auto lines = game().log().size();
  pass(100);
  EXPECT_EQ(game().log().size(), lines);
  EXPECT_EQ(storedQueue(), "*ToReview");
}

}  // namespace
