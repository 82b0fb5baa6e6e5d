#include "services/MyOptIn.h"

#include <map>
#include <ranges>

#include "game/title/TitleScene.h"
#include "runtime/system/Http.h"
#include "services/MyIDFA.h"
#include "services/ServicesTest.h"
#include "util/Str.h"

namespace {

using enum rt::Platform;
using rt::Authorisation;

constexpr const char* IDENTIFIER = "6D92078A-8246-4BA4-AE5B-76104861E7DC";

// Each case is a transcript. A plain word is something that the player or the device does, and a
// word after ">" is what the game does about it.
class MyOptInTest : public ServicesTest {
 protected:
  // `push` and `tracking` are the permissions as they stand before the launch. `consentRequired`
  // decides what the consent library reports at the word "info".
  struct Case {
    const char* name;
    rt::Platform platform;
    std::string_view push;
    std::string_view tracking;
    bool consentRequired;
    std::string transcript;
  };

  std::string perform(const Case& each) {
    pickUp(each.platform);
    if (each.platform != Desktop) prepare(each);
    // One entry for each plain word. at() throws on a word that is missing here, so a misspelt
    // transcript fails instead of skipping a step.
    const std::map<std::string, std::function<void()>> actions = {
        {"start", [&] { start(); }},
        {"second", [&] { pass(1); }},
        {"leave", [&] { leaveTheTitle(); }},
        {"info", [&] { inform(each); }},
        {"allowPush", [&] { push->choose(Authorisation::AUTHORISED); }},
        {"denyPush", [&] { push->choose(Authorisation::DENIED); }},
        {"allowTracking", [&] { tracking->choose(Authorisation::AUTHORISED); }},
        {"denyTracking", [&] { tracking->choose(Authorisation::DENIED); }},
        {"id", [&] { tracking->identifierArrived.emit({IDENTIFIER}); }},
        {"noId", [&] { tracking->identifierFailed.emit(); }},
        {"agree", [&] { agree(); }},
        {"away", [&] { game().runtime().setActive(false); }},
        {"back", [&] { game().runtime().setActive(true); }},
    };

    std::string transcript;
    for (const std::string& word : Str::split(each.transcript, " ")) {
      // Expected reactions are passed over. The result gets the ones found in the log, and the
      // comparison is left to the test.
      if (word.starts_with('>')) continue;
      // Marks the end of the log before the action, so that a reaction is credited to the word
      // that caused it.
      const std::size_t seen = game().log().size();
      actions.at(word)();
      // Lets a moment pass, so that reactions which need a further frame still count for this
      // word.
      pass(0.01);
      transcript += ' ' + word + reactionsSince(seen);
    }
    // Each word was added with a space before it; this drops the first one.
    return transcript.substr(1);
  }

 private:
  void prepare(const Case& each) {
    game().allowError("IDFA 取得エラー");
    push->status = each.push;
    tracking->status = each.tracking;
    // The library holds this handler, so a plain pointer to it is enough: the handler cannot be
    // called once the library is gone.
    consent->answerWith("LoadConsentForm", [library = consent.get()](const auto&) {
      library->sendStatus("consent_form_load_success", "");
      return rt::NativeValue();
    });
    consent->answerWith("Show", [](const auto&) {
      phone::note("form");
      return rt::NativeValue();
    });
    const auto ads = NativeStandIn::install(host(), "jp.kestrune.Max");
    ads->answerWith("InitializeSdk", [library = ads.get()](const auto&) {
      library->sendStatus("didInitializeSdk", "");
      return rt::NativeValue();
    });
  }

  void inform(const Case& each) {
    if (each.consentRequired) {
      // The two platforms number the states the other way round: "required" is 1 on iOS and 2 on
      // Android, "not required" 2 and 1.
      consent->answer("GetConsentStatus", each.platform == Ios ? 1 : 2);
    } else {
      consent->answer("GetConsentStatus", each.platform == Ios ? 2 : 1);
      consent->answer("CanRequestAds", true);
    }
    consentInformationArrives();
  }

  void agree() {
    consentIsObtained();
    consent->sendStatus("consent_form_dismissed", "");
  }

  // Any change of scene counts, even back to the title.
  void leaveTheTitle() {
    // What is still going on has to finish first, so that the scene change happens by itself.
    settle();
    changeTo(sceneClassOf<TitleScene>());
  }

  // "[Phone] form" becomes " >form", as the prefix is eight characters long. Completion and the
  // start of the advertising have no such prefix and are recognised by their log texts. The words
  // keep the order of the log.
  std::string reactionsSince(std::size_t seen) {
    std::string reactions;
    for (const std::string& line : game().log() | std::views::drop(seen)) {
      if (line.starts_with("[Phone] ")) reactions += " >" + line.substr(8);
      if (line.find("initAfterOptIn()") != std::string::npos) reactions += " >done";
      if (line.find("SDK 初期化完了") != std::string::npos) reactions += " >ads";
    }
    return reactions;
  }

  // Serves the list of advertising units for both platforms, and "0" for other requests.
  rt::HttpResponder units{
      "tavilune.invalid", [](const rt::UrlRequest& request) {
        const bool list = request.url.find("get_max") != std::string::npos;
        return rt::HttpResponder::Reply{.body = list ? "max_re_ios=unit&max_re_and=unit" : "0"};
      }};
};

TEST_F(MyOptInTest, ShowsThePromptsInOrderAndStartsTheAdvertisingWhenItMay) {
  constexpr auto OPEN = Authorisation::NOT_DETERMINED;
  constexpr auto YES = Authorisation::AUTHORISED;
  constexpr auto NO = Authorisation::DENIED;
  // `>done` can occur more than once in a case: consent information that arrives after the first
  // round starts another fetch, and that round ends with a `>done` of its own.
  const Case cases[] = {
      {"the desktop", Desktop, NO, NO, false, "start >done second >done >ads leave"},
      {"a first launch", Ios, OPEN, OPEN, true,
       "start info leave >pushPrompt allowPush >trackingPrompt >register allowTracking >fetch "
       "id >form agree >done >ads leave"},
      {"a later launch", Android, YES, YES, false,
       "start info >register >fetch >done id >done >ads leave"},
      {"refusing everything", Ios, OPEN, OPEN, true,
       "start info leave >pushPrompt denyPush >trackingPrompt >register denyTracking >fetch "
       "id >done"},
      {"only the form", Android, NO, YES, true,
       "start info >fetch id leave >form agree >done >ads"},
      {"no identifier", Ios, NO, OPEN, false,
       "start info leave >trackingPrompt allowTracking >fetch noId >done"},
      {"a prompt waits for the app to come back", Ios, OPEN, OPEN, false,
       "start info leave >pushPrompt away allowPush >register back >trackingPrompt "
       "away allowTracking >fetch id >done >ads back"},
      {"a late identifier moves the queue on", Android, OPEN, YES, true,
       "start info >fetch leave >pushPrompt id >form agree >done >ads denyPush >done >register"},
      {"consent information during the prompts", Ios, OPEN, OPEN, false,
       "start leave >pushPrompt info >done denyPush >trackingPrompt >register "
       "allowTracking >fetch id >done >ads"},
      {"late consent information and nothing to ask", Android, NO, YES, false,
       "start leave >fetch >done id >done info >fetch >done >ads id >done"},
      {"a form found due too late waits for the next launch", Ios, NO, YES, true,
       "start leave >fetch >done id >done info >fetch id leave "
       "start info >fetch id leave >form agree >done >ads"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(perform(each), each.transcript);
    EXPECT_TRUE(services().optIn->optInCompleted());
    // Holds for the cases with "id" too: the identifier is used but must not appear in the log.
    EXPECT_FALSE(game().logged(IDENTIFIER));
  }
}

TEST_F(MyOptInTest, AFetchStartedByAnAnswerIsAnsweredAndAFailureForgetsTheIdentifier) {
  pickUp(Ios);
  start();
  MyIDFA& idfa = *services().idfa;
  int answers = 0;
  // The inner request is made while the outer one is being answered, so the callbacks change while
  // they are worked through. The single arrival below must still reach it.
  idfa.getIDFA([&] { idfa.getIDFA([&] { ++answers; }); });
  tracking->identifierArrived.emit({IDENTIFIER});
  EXPECT_TRUE(idfa.hasValidIDFA());

  tracking->identifierFailed.emit();
  // The second failure must change nothing: the answers stay at one, and both failures together
  // leave one error.
  tracking->identifierFailed.emit();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(idfa.hasIDFA());
  EXPECT_THAT(game().takeErrors(), testing::SizeIs(1));
}

}  // namespace
