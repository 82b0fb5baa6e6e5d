/*
 * Checks how the helper sends requests, repeats failed ones and reports the outcome. Waiting runs
 * on the host's simulated clock, while the loopback server answers for real. Both handlers write
 * into one list with the second at which they were called, so a single comparison covers order,
 * timing and retry count. Boot gives a test a fresh helper and must come before any change to its
 * handlers.
 */
#include "framework/ApiHelper.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <utility>

#include "runtime/system/Console.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;
using Fault = LoopbackServer::Reply::Fault;

class ApiHelperTest : public testing::Test {
 protected:
  void SetUp() override { boot(); }

  // The helper writes down each outcome as "SECOND reply" or "SECOND kind status count".
  void boot(rt::HeadlessHost::Options options = {}, rt::Settings settings = {}) {
    // The helper goes before the runtime, and the runtime before its host is replaced, as each is
    // built on the next.
    api.reset();
    runtime.reset();
    runtime.emplace(host.emplace(std::move(options)), settings);
    api = std::make_unique<ApiHelper>();
    api->successHandler = [this](const std::string& reply) { note(reply); };
    api->errorHandler = [this](const std::string& description, int status, int count) {
      // Keeps the kind and drops the details after the colon. A text without a colon, such as
      // "Timeout.", stays whole.
      note(fmt::format("{} {} {}", description.substr(0, description.find(':')), status, count));
    };
  }
  void note(const std::string& text) {
    outcomes.push_back(fmt::format("{} {}", rt::milliseconds() / 1000, text));
  }
  std::vector<std::string> outcomesOver(double seconds) {
    // Advances the clock by this many seconds and empties the list, so each call returns what
    // happened since the last one.
    host->advance(seconds * 1000);
    return std::exchange(outcomes, {});
  }

  std::vector<std::string> log;
  // Declared after the log it writes to, and therefore destroyed before it.
  rt::ConsoleCapture capture{[this](std::string_view line) { log.emplace_back(line); }};
  LoopbackServer server;
  std::optional<rt::HeadlessHost> host;
  std::optional<rt::Runtime> runtime;
  std::unique_ptr<ApiHelper> api;
  std::vector<std::string> outcomes;
};

TEST_F(ApiHelperTest, AddsTheRandomParameterUnlessToldNotTo) {
  server.answer("/a", {.body = "ok"});
  // The parameter is joined with ? or &, depending on whether the address already has a query.
  const struct {
    const char* target;
    bool addRnd;
    const char* sent;
  } cases[] = {
      {"/a", true, R"(/a\?rnd=[0-9]{1,3})"},
      {"/a?id=1", true, R"(/a\?id=1&rnd=[0-9]{1,3})"},
      {"/a?id=1", false, R"(/a\?id=1)"},
  };
  for (const auto& each : cases) {
    api->setUrl(server.url(each.target), true, 10, 10, each.addRnd);
    api->sendRequest();
    ASSERT_THAT(outcomesOver(1), SizeIs(1));
    EXPECT_THAT(server.requests().back().target, MatchesRegex(each.sent));
    EXPECT_EQ(api->getLastRequestInfo(true).url, server.url(server.requests().back().target));
  }
}

TEST_F(ApiHelperTest, RetriesAPostAfterTheDelayUntilItSucceeds) {
  server.answerOnce("/", {.status = 503});
  server.answerOnce("/", {.body = "half", .fault = Fault::CutShort});
  server.answerOnce("/", {.body = "done"});
  // The last two numbers are the time limit and the delay before a retry, in seconds. With a delay
  // of 5 the attempts fall at 0, 5 and 10.
  api->setUrl(server.url(), true, 10, 5);
  api->setMethod("POST");
  api->setData("key=value");
  api->sendRequest();

  EXPECT_THAT(outcomesOver(60),
              ElementsAre("0 IOError 503 0", MatchesRegex("5 IOError -?[0-9]+ 1"), "10 done"));
  const auto requests = server.requests();
  ASSERT_THAT(requests, SizeIs(3));
  EXPECT_EQ(requests[2].body, "key=value");
  // A retry draws a new random number instead of repeating the old address.
  EXPECT_NE(requests[0].parameter("rnd"), requests[1].parameter("rnd"));
  EXPECT_EQ(api->getLastRequestInfo().responseCode, 200);
  EXPECT_EQ(api->getLastRequestInfo().responseData, "done");

  // Waits out the delay as well: 60 + 5 = 65. The replies are used up by then, hence the 404.
  api->retryRequest();
  EXPECT_THAT(outcomesOver(6), ElementsAre("65 IOError 404 0")) << "the count starts again";
}

TEST_F(ApiHelperTest, TimesEachAttemptOutAndStopsWhenTheHandlerAborts) {
  boot({.networkPatience = 20ms});
  server.answer("/", {.fault = Fault::Silence});
  // The recording handler is copied into the new one before the assignment replaces it.
  api->errorHandler = [this, record = api->errorHandler](auto description, int status, int count) {
    record(description, status, count);
    if (count >= 2) api->abortRequest();
  };
  api->setUrl(server.url());
  api->sendRequest();
  // By default an attempt may take 10 seconds and the next follows 10 later: sent at 0, 20 and 40,
  // timed out at 10, 30 and 50. The abort inside the handler cancels the one due at 60.
  EXPECT_THAT(outcomesOver(120),
              ElementsAre("10 Timeout. -1 0", "30 Timeout. -1 1", "50 Timeout. -1 2"));
}

TEST_F(ApiHelperTest, AWaitingRetryCanBeForcedRestartedOrCancelled) {
  api->setUrl(server.url());
  // No retry is waiting yet, so there is nothing to force.
  api->forceRetryRequest();
  EXPECT_THAT(outcomesOver(1), IsEmpty());

  api->sendRequest();
  EXPECT_THAT(outcomesOver(1), ElementsAre("1 IOError 404 0"));
  // Forcing goes on with the count, whereas sendRequest below starts it at 0 again.
  api->forceRetryRequest();
  EXPECT_THAT(outcomesOver(1), ElementsAre("2 IOError 404 1"));
  api->sendRequest();
  EXPECT_THAT(outcomesOver(1), ElementsAre("3 IOError 404 0"));
  api->abortRequest();
  EXPECT_THAT(outcomesOver(60), IsEmpty());
}

TEST_F(ApiHelperTest, TrustsOnlyAKnownCertificateAndGivesUpWithRetriesOff) {
  LoopbackServer secure(LoopbackServer::Scheme::Https);
  secure.answer("/", {.body = "secret"});
  api->setUrl(secure.url(), false);
  api->sendRequest();
  // With retries off, one failure is final, and 60 seconds bring no second outcome.
  EXPECT_THAT(outcomesOver(60), ElementsAre("0 SecurityError -1 0"));

  rt::Settings settings;
  // Makes the server's certificate known through the settings, which take effect with the boot
  // that follows.
  secure.standInFor(settings);
  boot({}, settings);
  api->setUrl(secure.url(), false);
  api->sendRequest();
  EXPECT_THAT(outcomesOver(60), ElementsAre("0 secret"));
}

TEST_F(ApiHelperTest, AHandlerMayDisposeOfTheHelperAndDropIt) {
  for (const int status : {200, 500}) {
    for (const bool drop : {false, true}) {
      boot();
      server.answer("/", {.status = status});
      // The handler's own text is read after the helper is gone. At 40 characters it is too long
      // for the usual in-place string storage, so a handler destroyed during its call would show
      // up, above all under a sanitizer.
      const auto end = [this, drop, last = std::string(40, 'x')](const auto&...) {
        api->dispose();
        if (drop) api.reset();
        note(last);
      };
      api->successHandler = end;
      api->errorHandler = end;
      api->setUrl(server.url());
      api->sendRequest();
      EXPECT_THAT(outcomesOver(60), ElementsAre("0 " + std::string(40, 'x')));
    }
  }
  // Two statuses by two ways of ending make four requests, so the failed ones were not retried
  // after dispose.
  EXPECT_THAT(server.requests(), SizeIs(4));
}

TEST_F(ApiHelperTest, SendsNothingWithoutAnAddressOrOnceDisposed) {
  api->sendRequest();
  EXPECT_THAT(log, ElementsAre("[API] <ERROR> sendRequest() @ URL が指定されていません。"));

  api->setUrl(server.url());
  api->dispose();
  api->sendRequest();
  api->retryRequest();
  // Lets time pass, so that a request merely delayed would still be caught.
  outcomesOver(60);
  EXPECT_THAT(server.requests(), IsEmpty());
  EXPECT_EQ(api->getLastRequestInfo().method, std::nullopt);
}

}  // namespace
