#include "services/MyTenjin.h"

#include <cmath>
#include <limits>

#include "services/MyFirebase.h"
#include "services/ServicesTest.h"
#include "services/tenjin/TenjinExtension.h"

namespace {

using enum rt::Platform;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string KEY = "R7QKX2MD9TVW4BNH6YJC3PLF8GSZ5EAU";
const std::string SETUP = "QVNTenjinSetup(" + KEY + ")";
const std::string CONNECT = "QVNTenjinConnect()";
const std::string OPT_OUT = "QVNTenjinOptOut()";

// Takes the fine and the coarse value as one text, as in "1, low".
std::string postback(const std::string& values) {
  return "QVNTenjinUpdatePostbackConversionValue(" + values + ", false)";
}

class MyTenjinTest : public ServicesTest {
 protected:
  // Each call takes a fresh device and server, so a test can loop over platforms. The switch reply
  // must be in place before the start, because the service asks for it within the first 0.1
  // seconds.
  MyTenjin& startOn(rt::Platform platform, const std::string& switchReply = "1") {
    pickUp(platform);
    serve().answer(SWITCH_PATH, {.body = switchReply});
    start();
    return *services().tenjin;
  }
};

TEST_F(MyTenjinTest, TheMapChangesExactlyAtItsMinima) {
  const struct {
    std::string_view type;
    double minimum;
    int value;
    std::string_view below;
    std::string_view from;
  } cases[] = {
      {"AD_ONLY", 0, 1, "low", "low"},         {"AD_ONLY", 0.02, 2, "low", "low"},
      {"AD_ONLY", 0.29, 25, "low", "low"},     {"AD_ONLY", 0.3, 26, "low", "medium"},
      {"AD_ONLY", 0.7, 56, "medium", "high"},  {"AD_ONLY", 0.95, 63, "high", "high"},
      {"AD_IAP", 0.96, 25, "low", "low"},      {"AD_IAP", 1, 26, "low", "medium"},
      {"AD_IAP", 2, 46, "medium", "high"},     {"AD_IAP", 17.5, 63, "high", "high"},
      {"other", 0.52, 47, "medium", "medium"},
  };
  using Map = MyTenjinConversionMap;
  // The conversion functions are static but follow the ad type that was set last, so setAdType has
  // to come before them.
  MyTenjin& tenjin = *start().mainShori->tenjin;
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.type << ' ' << each.minimum);
    tenjin.setAdType(each.type);
    // This is the nearest double below the minimum, so a limit that is off by the smallest step
    // shows. For AD_ONLY and 0.3 the value is 25 and "low" just below, then 26 and "medium" at 0.3
    // itself. For the minimum 0 it is a tiny negative sum, which gives 0.
    const double below = std::nextafter(each.minimum, -1);
    EXPECT_EQ(Map::ConvertLtvToConversionValue(below), each.value - 1);
    EXPECT_EQ(Map::ConvertLtvToConversionValue(each.minimum), each.value);
    EXPECT_EQ(Map::ConvertLtvToCoarseValue(below), each.below);
    EXPECT_EQ(Map::ConvertLtvToCoarseValue(each.minimum), each.from);
  }
  // A sum far beyond the highest minimum stays at the top value.
  EXPECT_EQ(Map::ConvertLtvToConversionValue(1e9), 63);
}

TEST_F(MyTenjinTest, SetsUpOnlyWithTheSwitchOnAndTheConsentKnown) {
  const struct {
    rt::Platform platform;
    const char* os;
    const char* reply;
    bool optIn;
    // An opt-out has to reach the library between setup and connect. The first postback follows
    // the connect on iOS only. A reply of "0" or an empty one leaves the library alone.
    Lines calls;
  } cases[] = {
      {Ios, "ios", "1", true, {SETUP, CONNECT, postback("1, low")}},
      {Ios, "ios", "1", false, {SETUP, OPT_OUT, CONNECT, postback("1, low")}},
      {Android, "android", "0\n", true, {SETUP, CONNECT}},
      {Ios, "ios", "0", true, {}},
      {Android, "android", "", false, {}},
  };
  for (const auto& each : cases) {
    for (const bool consentFirst : {true, false}) {
      SCOPED_TRACE(testing::Message() << each.os << " '" << each.reply << "' " << consentFirst);
      MyTenjin& tenjin = startOn(each.platform, each.reply);
      // One of the two conditions is met here and the other below. Nothing may reach the library
      // in between, whichever comes first.
      consentFirst ? tenjin.setOptInOut(each.optIn) : pass(0.1);
      EXPECT_THAT(attribution->calls, IsEmpty());
      consentFirst ? pass(0.1) : tenjin.setOptInOut(each.optIn);
      EXPECT_EQ(attribution->calls, each.calls);
      EXPECT_THAT(server->requests(SWITCH_PATH).at(0).target,
                  HasSubstr(fmt::format("?app_id=178&os={}&rnd=", each.os)));
      EXPECT_FALSE(game().logged(KEY));
    }
  }

  startOn(Desktop);
  pass(0.1);
  EXPECT_EQ(server->requests(SWITCH_PATH).at(0).parameter("os"), "other");
  EXPECT_FALSE(game().logged("connect()"));
}

TEST_F(MyTenjinTest, NeitherAnErrorPageNorAFailingLibraryCountsAsSetUp) {
  pickUp(Android);
  serve().answer(SWITCH_PATH, {.body = "1"});
  // Only the first request gets the error page. Its body is not "0", so the status has to keep it
  // from being read as a switch that is on.
  server->answerOnce(SWITCH_PATH, {.status = 500, .body = "Internal error"});
  start();
  consentIsObtained();
  consentInformationArrives();
  pass(9);
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("HTTP status 500")));
  EXPECT_THAT(attribution->calls, IsEmpty());

  // The error text carries the key, to show that it is masked in what gets reported as well.
  attribution->answerWith(
      "QVNTenjinSetup", [](const auto&) -> rt::NativeValue { throw rt::Error("refused " + KEY); });
  // The switch is asked again between 9 and 11 seconds after the start. This time the reply is
  // good, but the setup throws.
  pass(2);
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("リトライします。refused ********")));
  EXPECT_NO_THROW(services().initAfterOptIn());
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("setOptInOut()")));
  // Nothing is set up yet, so the test event adds no call. The two setups are the retry and
  // initAfterOptIn.
  services().tenjin->sendTestEvent();
  EXPECT_THAT(attribution->takeCalls(), ElementsAre(SETUP, SETUP));

  // The setup works from here on, and a later retry completes it without any help from the test.
  // Once it is set up, a change of consent goes straight to the library and is followed by a new
  // connect.
  attribution->answer("QVNTenjinSetup", {});
  pass(30);
  EXPECT_THAT(attribution->takeCalls(), ElementsAre(SETUP, CONNECT));
  services().tenjin->setOptInOut(false);
  EXPECT_THAT(attribution->takeCalls(), ElementsAre(OPT_OUT, CONNECT));
}

TEST_F(MyTenjinTest, APaidImpressionReachesFirebaseTheTotalAndThePostback) {
  for (const auto platform : {Ios, Android}) {
    pickUp(platform);
    serve().answer(SWITCH_PATH, {.body = "1"});
    server->answer("/api_v1/get_max.php", {.body = "max_re_ios=unit&max_re_and=unit"});
    const auto ads = NativeStandIn::install(host(), "jp.kestrune.Max");
    start();
    consentIsObtained();
    consentInformationArrives();
    tracking->identifierArrived.emit({"identifier"});
    ads->sendStatus("didInitializeSdk", "");
    pass(0.1);
    // Clears the calls of the setup, among them the postback of value 1 on iOS.
    attribution->takeCalls();

    // The garbled amount adds nothing, so the total is 0.01 + 0.01 + 0.5 = 0.52. The first 0.01
    // keeps the value at 1 and sends nothing, 0.02 reaches 2, and 0.52 reaches 47 and "medium".
    for (const std::string revenue : {"0.01", "0.01", "garbled", "0.5"}) {
      ads->sendStatus("didPayRevenue",
                      "AdUnitID:unit,AdFormat:REWARDED,AdNetworkName:Net,Revenue:" + revenue);
    }
    pass(0.1);
    EXPECT_EQ(game().saved("System.Tenjin.AdRevenue"), "0.52");
    EXPECT_EQ(attribution->calls,
              platform == Ios ? Lines({postback("2, low"), postback("47, medium")}) : Lines());
    EXPECT_EQ(game().saved("System.Tenjin.ConversionValue"), platform == Ios ? "47" : "");
    // This has to stop the test, since back() on an empty vector is undefined.
    ASSERT_THAT(firebase->events, testing::Not(IsEmpty()));
    EXPECT_EQ(firebase->events.back().first, "ad_impression");
    EXPECT_EQ(firebase->events.back().second,
              (rt::FirebaseLibrary::Parameters{{"ad_platform", "AppLovin"},
                                               {"ad_source", "Net"},
                                               {"ad_format", "REWARDED"},
                                               {"ad_unit_name", "unit"},
                                               {"value", 0.5},
                                               {"currency", "USD"}}));
  }
}

TEST_F(MyTenjinTest, TheTotalsTakeOnlyFiniteSumsInTheirOwnCurrency) {
  // The switch is off, and the totals are still kept.
  MyTenjin& tenjin = startOn(Ios, "0");
  // A saved total that is not a number counts as zero, so the next amount gives 0.25. The infinite
  // amount and the yen are then left out, as ad revenue is summed in dollars.
  data().set("System.Tenjin.AdRevenue", std::nan(""));
  tenjin.addAdRevenue(0.25, "USD");
  tenjin.addAdRevenue(std::numeric_limits<double>::infinity(), "USD");
  tenjin.addAdRevenue(100, "JPY");
  // Purchases are taken in yen and summed in dollars: 75 yen give 0.5. The dollar amount below is
  // left out.
  tenjin.addIapRevenue(75, "JPY");
  tenjin.addIapRevenue(1, "USD");

  // A new start shows that the totals come from the save. Together they make 0.75, which is past
  // the AD_ONLY minimum of 0.7 for 56 and "high".
  game().kill();
  start();
  EXPECT_EQ(services().tenjin->getAdRevenue(), 0.25);
  EXPECT_EQ(services().tenjin->getIapRevenue(), 0.5);
  EXPECT_EQ(game().saved("System.Tenjin.ConversionValue"), "57");
  EXPECT_EQ(game().saved("System.Tenjin.CoarseValue"), "high");
}

TEST_F(MyTenjinTest, EventsAndPurchasesReachTheLibraryWithoutTheirSecretsReachingTheLog) {
  for (const auto platform : {Ios, Android}) {
    MyTenjin& tenjin = startOn(platform);
    pass(0.1);
    tenjin.setOptInOut(true);
    attribution->takeCalls();
    tenjin.sendEvent("a");
    tenjin.sendEventWithValue("b", 5);
    tenjin.sendTransaction("hints", "JPY", 2, 1.5);
    tenjin.sendTransaction("hints", "JPY", 2, 1.5, "id", "secretReceipt", "secretSignature");
    tenjin.dispose();
    // After dispose the extension no longer passes a connect on, so the list below ends with the
    // second transaction.
    TenjinExtension::service().connect();
    EXPECT_THAT(attribution->calls,
                ElementsAre("QVNTenjinEventWithValue(a)", "QVNTenjinEventWithNameAndValue(b, 5)",
                            "QVNTenjinTransaction(hints, JPY, 2, 1.5)",
                            std::string("QVNTenjinTransaction2(hints, JPY, 2, 1.5, ") +
                                (platform == Ios ? "id, secretReceipt)"
                                                 : "secretReceipt, secretSignature)")));
    EXPECT_FALSE(game().logged("secret"));
  }
}

TEST_F(MyTenjinTest, FirebaseDropsImpressionsUntilAStartHasSucceeded) {
  pickUp(Ios);
  firebase->failingStarts = 1;
  MyFirebase& service = *start().mainShori->firebase;
  service.setDebugLogEnabled();
  // The first start fails and its impression is dropped. The second succeeds, and the third round
  // finds Firebase running and does not start it again. That makes two starts and two events.
  for (int completion = 0; completion < 3; ++completion) {
    service.initialize();
    service.logAdImpression("unit", "BANNER", "Net", 0.1);
  }
  EXPECT_EQ(firebase->starts, 2);
  EXPECT_EQ(firebase->events.size(), 2u);
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("初期化エラー")));
  EXPECT_TRUE(game().logged("our-project"));
  EXPECT_FALSE(game().logged("secret-key"));
}

}  // namespace
