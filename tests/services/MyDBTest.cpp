/*
 * Checks the ping sent at launch: mode=ini until the server has accepted the install, then
 * mode=act until that day has been heard. pingOn() relaunches the game on a chosen day with the
 * same save, so a test reads as a series of days.
 */
#include "services/MyDB.h"

#include "runtime/system/Http.h"
#include "services/ServicesTest.h"

namespace {

using testing::MatchesRegex;

const std::string PATH = "/install/box_install.php";

class MyDBTest : public ServicesTest {
 protected:
  // Starts the game on that day of March 2026. Gives the ping's query after `ram`, or "" for none.
  std::string pingOn(int day) {
    game().quit();
    host().setDate(rt::LocalTime{.year = 2026, .month = 3, .day = day, .hour = 12}.date());
    const std::size_t before = server->requests(PATH).size();
    start();
    pass(1);
    const auto requests = server->requests(PATH);
    // The server's record grows through the whole test, so a new ping is recognised by the count
    // and not by a record that is empty.
    if (requests.size() == before) return "";
    const std::string& target = requests.back().target;
    EXPECT_THAT(target, MatchesRegex(PATH + R"(\?ram=[1-9][0-9]{0,4}&.*)"));
    // Cuts off the changing number, so "?ram=123&os=2" leaves "os=2" and the rest can be compared
    // exactly.
    return target.substr(target.find('&') + 1);
  }
};

TEST_F(MyDBTest, ReportsTheInstallAndThenEachDayOnceUntilItIsHeard) {
  pickUp(rt::Platform::Desktop);
  serve().answerOnce(PATH, {.status = 500});
  EXPECT_EQ(pingOn(1), "os=2&mode=ini&app_id=178");
  EXPECT_EQ(game().saved("install"), "");
  EXPECT_EQ(pingOn(2), "os=2&mode=ini&app_id=178");
  EXPECT_EQ(pingOn(2), "");

  server->answerOnce(PATH, {.status = 404});
  // The install day is the 2nd, when the ping was accepted, not the 1st, when it failed.
  const std::string active = "os=2&mode=act&app_id=178&install_date=2026-03-02";
  EXPECT_EQ(pingOn(10), active);
  EXPECT_EQ(pingOn(10), active);
  EXPECT_EQ(pingOn(10), "");
  EXPECT_EQ(game().saved("active_label"), "2026-03-10");
}

TEST_F(MyDBTest, DoesNotTrustTheSavedInstallDay) {
  pickUp(rt::Platform::Ios);
  serve();
  pingOn(1);
  data().set("install_date_label", "x&mode=ini");
  EXPECT_EQ(pingOn(2), "os=1&mode=act&app_id=178&install_date=x%26mode%3Dini");
  // No ping goes out for these labels, so the 3rd is never marked as reported and can serve all
  // three rounds.
  for (const SaveValue& label : SaveValue::Array{"undefined", "", nullptr}) {
    data().set("install_date_label", label);
    EXPECT_EQ(pingOn(3), "");
  }
}

TEST_F(MyDBTest, WaitsThirtySecondsAndStoresTheDayOfTheReply) {
  for (const auto& [delay, stored] : {std::pair{29'000.0, "2026-04-01"}, {31'000.0, ""}}) {
    const rt::HttpResponder slow("tavilune.invalid", [delay = delay](const auto& request) {
      const bool ping = request.url.find(PATH) != std::string::npos;
      return rt::HttpResponder::Reply{
          .status = ping ? 200 : 0, .delayMilliseconds = ping ? delay : 0, .hopeless = true};
    });
    useDevice({});
    // Ten seconds before midnight: a reply after 29 seconds falls on 1 April, and that day is
    // stored. One after 31 seconds comes too late and stores nothing.
    host().setDate(rt::LocalTime{2026, 3, 31, 23, 59, 50}.date());
    start();
    pass(32);
    EXPECT_EQ(game().saved("install_date_label"), stored);
  }
}

}  // namespace
