/*
 * Sends HttpRequest to a loopback server, to addresses that cannot answer, and to HttpResponder
 * objects that reply within the process. A reply reaches its callback while the host steps frames
 * or advances its clock, not inside load(), so a test loads, moves the host on, and then looks at
 * response. The last test needs none of this and checks the parsing of addresses and variables
 * alone.
 */
#include "runtime/system/Http.h"

#include <gmock/gmock.h>

#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Url.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;
using Fault = LoopbackServer::Reply::Fault;

// Members go in reverse order, so request is destroyed before the runtime, the host and the
// server. The runtime is optional so that a test can replace it or end it early.
class Http : public testing::Test {
 protected:
  void load(rt::UrlRequest what) {
    response.reset();
    request.load(std::move(what), [this](const rt::HttpResponse& got) { response = got; });
    EXPECT_FALSE(response) << "it completed inside load()";
  }
  // When no reply came during the step, value() throws and the test fails, rather than comparing
  // an older response, which load() has cleared.
  rt::HttpResponse fetch(rt::UrlRequest what) {
    load(std::move(what));
    host.stepFrames();
    return response.value();
  }

  LoopbackServer server;
  rt::HeadlessHost host;
  std::optional<rt::Runtime> runtime{std::in_place, host, rt::Settings{}};
  rt::HttpRequest request;
  std::optional<rt::HttpResponse> response;
};

TEST_F(Http, SendsQueriesAndFormsAndReturnsBytes) {
  server.answer("", {.body = "a\0\xFF"s, .contentType = "image/png"});
  const std::string form = rt::encodeVariables({{"名", "a+b &=/"}, {"empty", ""}});

  // Without a method the form joins the query already in the address, x=1; with POST it travels as
  // the body.
  const auto reply = fetch({.url = server.url("/箱 1?x=1"), .data = form});
  EXPECT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(reply.body, "a\0\xFF"s);
  EXPECT_EQ(reply.contentType, "image/png");
  fetch({.url = server.url("/form"), .method = "POST", .data = form});
  fetch({.url = server.url("/bare"), .method = "POST"});

  EXPECT_EQ(server.requests("/箱 1").at(0).parameter("x"), "1");
  EXPECT_EQ(server.requests("/箱 1").at(0).parameter("名"), "a+b &=/");
  EXPECT_EQ(server.requests("/form").at(0).body, form);
  EXPECT_EQ(server.requests("/bare").at(0).method, "POST");
}

TEST_F(Http, FollowsOrReportsRedirects) {
  server.answer("/old", {.status = 302, .location = "/new"});
  server.answer("/new", {.body = "moved"});
  const auto followed = fetch({.url = server.url("/old")});
  EXPECT_EQ(followed.body, "moved");
  EXPECT_EQ(followed.url, server.url("/new"));

  const auto reported = fetch({.url = server.url("/old"), .followRedirects = false});
  EXPECT_EQ(reported.status, 302);
  EXPECT_EQ(reported.redirectUrl, server.url("/new"));
}

TEST_F(Http, FailsWithoutQuotingTheAddress) {
  const std::string localFile =
      "file://localhost" + rt::files::inApplication("settings.json").string();
  server.answer("/refused", {.status = 400, .body = "a page"});
  server.answer("/cut", {.body = "half", .fault = Fault::CutShort});
  server.answer("/to-file", {.status = 302, .location = localFile});
  server.answer("/circle", {.status = 302, .location = "/circle"});
  // The status is the last one received, so it does not tell success: a body cut short still has
  // 200, and a redirect that is refused or runs in a circle keeps its 302. It is 0 where no server
  // replied.
  const std::pair<std::string, int> cases[] = {
      {server.url("/refused"), 400},    {server.url("/cut"), 200},
      {server.url("/to-file"), 302},    {server.url("/circle"), 302},
      {"http://127.0.0.1:1/", 0},       {"http:///" + server.host() + "/refused", 0},
      {"https://tavilune.invalid/", 0}, {localFile, 0}};
  for (const auto& [url, status] : cases) {
    SCOPED_TRACE(url);
    // The data becomes part of the address here, so an error message that quoted the address would
    // show it.
    const auto reply = fetch({.url = url, .data = "token=secret"});
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.status, status);
    EXPECT_THAT(reply.error, Not(HasSubstr("secret")));
    EXPECT_THAT(reply.body, Not(HasSubstr("version")));
  }
}

TEST_F(Http, TrustsACertificateOnlyThroughTheSettings) {
  LoopbackServer secure(LoopbackServer::Scheme::Https);
  secure.answer("/", {.body = "sealed"});
  EXPECT_TRUE(fetch({.url = secure.url()}).securityError);

  rt::Settings settings;
  secure.standInFor(settings);
  // emplace() ends the old runtime before it builds the new one, while the same request lives
  // through both.
  runtime.emplace(host, settings);
  EXPECT_EQ(fetch({.url = secure.url()}).body, "sealed");
}

TEST_F(Http, NothingCompletesAfterACloseAndACallbackMayDestroyItsRequest) {
  server.answer("/", {.body = "late"});
  // Even an address that cannot be parsed must not fail inside load(), and close() has to hold
  // back that failure like a real reply.
  for (const std::string& url : {server.url(), "https://tavilune.invalid/"s, "nonsense"s}) {
    load({.url = url});
    request.close();
    host.stepFrames();
    EXPECT_FALSE(response) << url;
  }

  auto owned = std::make_unique<rt::HttpRequest>();
  owned->load({.url = server.url()}, [&](const rt::HttpResponse& got) {
    // This destroys the request whose callback is running, yet the callback goes on to read its
    // captures and got, so both must last until it returns.
    owned.reset();
    response = got;
  });
  host.stepFrames();
  EXPECT_EQ(response.value().body, "late");

  // This one is still under way when the runtime ends.
  load({.url = server.url()});
  // request is destroyed only after the test, so it has to cope with a runtime that went first, in
  // the middle of a load.
  runtime.reset();
}

TEST_F(Http, TheNewestResponderAnswersItsHostAfterItsDelay) {
  const auto answering = [](int status) {
    return [status](const rt::UrlRequest& asked) {
      return rt::HttpResponder::Reply{
          .status = status, .body = asked.url, .delayMilliseconds = 500};
    };
  };
  // The other case and the port do not matter: this responder answers for plain boxes.invalid
  // below, once the newer one has gone.
  const rt::HttpResponder older("Boxes.invalid:8443", answering(503));
  std::optional<rt::HttpResponder> newer(std::in_place, "boxes.invalid", answering(200));
  load({.url = "https://boxes.invalid/list", .data = "a=1"});
  // One millisecond short of the delay of 500.
  host.advance(499);
  EXPECT_TRUE(request.loading());
  host.advance(10);
  EXPECT_EQ(response.value().body, "https://boxes.invalid/list?a=1");
  EXPECT_TRUE(response->ok());

  newer.reset();
  load({.url = "https://boxes.invalid/"});
  host.advance(510);
  EXPECT_EQ(response.value().error, "HTTP status 503");
}

TEST(Url, ReadsSloppyRepliesAndResolvesLinks) {
  // Empty parts are skipped, a name without = gets an empty value, only the first = splits, and a
  // % without hex digits stays as it is.
  EXPECT_EQ(rt::decodeVariables("&a=1+%2B%E7%AE%B1&flag&b=x=100%&c=%41"),
            (rt::UrlVariables{{"a", "1 +箱"}, {"flag", ""}, {"b", "x=100%"}, {"c", "A"}}));
  EXPECT_EQ(rt::Url::resolve("https://a.test/x/y?q", "../z.png"), "https://a.test/z.png");
  EXPECT_EQ(rt::Url::parse("HTTPS://user@A.Test:8/p?q").value().host, "a.test");
  // The host decides, not the path, and .invalid has to be its ending.
  EXPECT_FALSE(rt::Url::parse("https://invalid.test/.invalid").value().leadsNowhere());
  EXPECT_FALSE(rt::Url::parse("--help"));
}

}  // namespace
