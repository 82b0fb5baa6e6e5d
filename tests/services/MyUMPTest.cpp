#include "services/MyUMP.h"

#include "services/ServicesTest.h"
#include "services/ump/ConsentRequestParameters.h"
#include "services/ump/Enumerations.h"
#include "services/ump/UMP.h"

namespace {

using enum rt::Platform;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MyUMPTest : public ServicesTest {
 protected:
  MyUMP& startOn(rt::Platform platform) {
    pickUp(platform);
    start();
    return *services().ump;
  }
  // The millisecond lets the game handle the status before the test looks at the result.
  void send(const std::string& code, const std::string& level = "") {
    consent->sendStatus(code, level);
    pass(0.001);
  }
  // Builds the JSON in which the native side describes an error. The doubled braces are fmt's way
  // to write a single one.
  static std::string failure(int code) {
    return fmt::format(R"({{"error_code":{},"message":"oops"}})", code);
  }
};

TEST_F(MyUMPTest, ReadsEachPlatformsStatusNumbers) {
  const struct {
    rt::Platform platform;
    rt::NativeValue native;
    const char* status;
    bool required;
    bool obtained;
  } cases[] = {
      {Ios, 0, "unknown", false, false},      {Ios, 1, "required", true, false},
      {Ios, 2, "not_required", false, true},  {Android, 1, "not_required", false, true},
      {Android, 2, "required", true, false},  {Android, 3, "obtained", false, true},
      {Android, 7, "unknown", false, false},  {Android, std::string("3"), "unknown", false, false},
      {Android, {}, "unknown", false, false},
  };
  for (const auto& each : cases) {
    const MyUMP& service = startOn(each.platform);
    // The answer is set after the start, so the service has to ask the library at the time of the
    // call.
    consent->answer("GetConsentStatus", each.native);
    EXPECT_EQ(service.consentStatus(), each.status);
    EXPECT_EQ(service.isConsentRequired(), each.required) << each.status;
    EXPECT_EQ(service.isConsentObtained(), each.obtained) << each.status;
  }
  EXPECT_EQ(consent->lastFunction, "jp.kestrune.UMP.GetConsentStatus");
  EXPECT_TRUE(game().logged("[UMP] <WARNING> ConsentStatus.convert() @ Unsupported value => null"));
  // This status is understood both as a name and as a number on the same device, here still the
  // Android one.
  EXPECT_EQ(ump::PrivacyOptionsRequirementStatus::convert(std::string("REQUIRED")), "required");
  EXPECT_EQ(ump::PrivacyOptionsRequirementStatus::convert(1), "not_required");
}

TEST_F(MyUMPTest, RetriesANetworkFailureEverMoreSlowly) {
  // The code for a network failure differs by platform. On iOS 2 means an invalid app id, which is
  // not retried.
  for (const auto& [platform, networkCode] : {std::pair{Ios, 3}, std::pair{Android, 2}}) {
    MyUMP& service = startOn(platform);
    game().allowError("同意情報の更新に失敗。");
    std::vector<bool> answers;
    service.requestConsentInfoUpdate([&](bool success) { answers.push_back(success); });
    // The wait doubles from 1 second up to 32 and then stays there.
    for (const int seconds : {1, 2, 4, 8, 16, 32, 32}) {
      consent->takeCalls();
      send("consent_info_update_failure", failure(networkCode));
      // With the millisecond from send, the first look comes 9 ms before the retry is due and the
      // second 11 ms after it.
      pass(seconds - 0.01);
      EXPECT_THAT(consent->takeCalls(), IsEmpty()) << seconds;
      pass(0.02);
      EXPECT_THAT(consent->takeCalls(),
                  ElementsAre(R"(RequestConsentInfoUpdate({"tagForUnderAgeOfConsent":false}))"));
    }
    // The second success must not call the callback again, and the failures before it must not
    // have called it at all.
    send("consent_info_update_success");
    send("consent_info_update_success");
    EXPECT_THAT(answers, ElementsAre(true));
  }
}

TEST_F(MyUMPTest, AnyOtherFailureIsAnsweredHoweverGarbled) {
  MyUMP& service = startOn(Ios);
  for (const std::string& level :
       Lines{failure(2), "", "{not json", "[3]", R"({"error_code":"3"})", "\xff"}) {
    std::vector<bool> answers;
    service.requestConsentInfoUpdate([&](bool success) { answers.push_back(success); });
    // None of these three codes may answer the caller. The first is reported as an error, while
    // the last only leaves a warning.
    send("consent_info_mystery");
    send("");
    send("mystery");
    EXPECT_THAT(answers, IsEmpty());
    send("consent_info_update_failure", level);
    EXPECT_THAT(answers, ElementsAre(false)) << level;
    EXPECT_THAT(game().takeErrors(),
                ElementsAre(HasSubstr("Unsupported event code. EventCode: consent_info_mystery"),
                            testing::EndsWith(
                                level == failure(2)
                                    ? "ErrorCode: invalid_app_id, Message: oops, OriginalCode: 2"
                                    : "ErrorCode: , Message: " + level + ", OriginalCode: -1")));
  }
  EXPECT_TRUE(
      game().logged("[UMP] <WARNING> onStatusEventHandler() @ Received unsupported "
                    "status event. EventCode: mystery"));
}

TEST_F(MyUMPTest, TheFormAnswersOnceWhateverBecomesOfIt) {
  const struct {
    rt::Platform platform;
    bool available;
    std::vector<rt::NativeStatus> events;
    bool shown;
    const char* error;
  } cases[] = {
      {Ios, true, {{"consent_form_load_failure", failure(8)}}, false, "ErrorCode: timeout"},
      {Android, true, {{"consent_form_load_failure", failure(8)}}, false, "ErrorCode: 8"},
      {Ios, false, {{"consent_form_load_success"}}, false, "同意フォーム利用不可"},
      {Android, false, {{"consent_form_load_success"}}, false, "同意フォーム利用不可"},
      {Ios,
       true,
       {{"consent_form_load_success"}, {"consent_form_dismissed", "?"}},
       true,
       "同意フォームの表示エラー。"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.error);
    MyUMP& service = startOn(each.platform);
    // Each platform is asked in its own way whether a form is available, so each needs its own
    // answer to say no.
    if (!each.available && each.platform == Ios) consent->answer("GetFormStatus", 2);
    if (!each.available && each.platform == Android) {
      consent->answer("IsConsentFormAvailable", false);
    }
    int answers = 0;
    service.showConsentForm([&] { ++answers; });
    // The second round repeats the same events, which must bring no second answer, form or error.
    for (int round = 0; round < 2; ++round) {
      for (const auto& event : each.events) send(event.code, event.level);
    }
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(std::ranges::count(consent->calls, "Show()"), each.shown ? 1 : 0);
    EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr(each.error)));
  }
}

TEST_F(MyUMPTest, TheTestModeResetsTheConsentAndPretendsToBeInEurope) {
  MyUMP& service = startOn(Android);
  consent->takeCalls();
  MyUMP::setTestDeviceIds({"A1", "B2"});
  // The request has to work without a callback. The reset comes first, so the request starts from
  // an empty consent.
  service.requestConsentInfoUpdate(nullptr);
  EXPECT_THAT(consent->calls,
              ElementsAre("Reset()", R"(RequestConsentInfoUpdate({"consentDebugSettings":)"
                                     R"({"debugGeography":1,"testDeviceHashedIds":["A1","B2"]},)"
                                     R"("tagForUnderAgeOfConsent":false}))"));

  // An unknown geography is left out, which leaves the debug settings empty. The keys do not
  // follow the order of the builder's calls.
  const auto nowhere = ump::ConsentDebugSettingsBuilder().setDebugGeography("moon").build();
  EXPECT_EQ(ump::ConsentRequestParametersBuilder()
                .setConsentDebugSettings(nowhere)
                .setAdMobAppId("app")
                .setTagForUnderAgeOfConsent(true)
                .build()
                ->toJson(),
            R"({"adMobAppId":"app","consentDebugSettings":{},"tagForUnderAgeOfConsent":true})");
}

TEST_F(MyUMPTest, WithoutTheNativeSideADesktopAgreesAndAPhoneFails) {
  for (const auto platform : {Desktop, Ios}) {
    useDevice({.platform = platform});
    MyUMP& service = *start().mainShori->ump;
    int answers = 0;
    service.showConsentForm([&] { ++answers; });
    service.loadAndShowConsentFormIfRequired([&] { ++answers; });
    // Both calls answer their callers even where they fail, so a caller that waits for the form is
    // not left hanging.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(service.canRequestAds(), platform == Desktop);
    EXPECT_EQ(service.isConsentObtained(), platform == Desktop);
    EXPECT_EQ(timesLogged("Context is null."), platform == Desktop ? 0 : 2);
    game().allowError("Context is null.");
  }
}

TEST_F(MyUMPTest, AnUnreadableDescriptorGivesTheVersionERROR) {
  startOn(Ios);
  EXPECT_EQ(ump::UMP::VERSION(), "1.2.3");
  // There is no descriptor, then one whose tag is not closed, then one without a version. The
  // version is read anew at each call, and each failed reading reports one error.
  for (const auto& descriptor : {std::optional<std::string>(), {"<versionNumber>1"}, {"<a/>"}}) {
    consent->descriptor = descriptor;
    EXPECT_EQ(ump::UMP::VERSION(), "ERROR");
    EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("getExtensionVersion() @ ")));
  }
}

}  // namespace
