/*
 * Drives a save transfer between two devices by tapping through the popup, with a loopback server
 * in the place of the transfer service. The server holds one upload in `kept`: save_json fills it,
 * save_get hands it back and save_check compares against it. An import test therefore sends first
 * and only then picks up the second device. Results are read from the visible parts of the popup,
 * the rows in the save file and the requests that the server recorded. The last test leaves the
 * popup out and times MyHTTP against a responder inside the process.
 */
#include <gmock/gmock.h>

#include "runtime/system/Base64.h"
#include "runtime/system/Http.h"
#include "runtime/system/Url.h"
#include "save/DataIkouPop.h"
#include "save/MyHTTP.h"
#include "save/SaveTesting.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"

namespace {

namespace files = rt::files;
using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;
using testing::ElementsAre;
using testing::MatchesRegex;

const std::string KEY = "Ab3dEf7h";
const std::string CODE = "0412";
// save_json answers with these fields as well, and download() puts them in front of the database.
const std::string TICKET = "res_stat=ok&savekey=" + KEY + "&rand_id=" + CODE;

std::string path(const std::string& request) { return "/ikou_ver2/" + request + ".php"; }

// Base64 may contain `+`, `/` and `=`, which have a meaning of their own in a body of `name=value`
// pairs, so the text is percent-encoded before it joins the other fields.
Reply download(std::string_view bytes) {
  return {.body = TICKET + "&jsonStr=" + rt::percentEncode(rt::encodeBase64(bytes))};
}

class SaveTransferTest : public GameTest {
 protected:
  // A server that keeps one transfer.
  SaveTransferTest() {
    // Lets a handler run only when key, code and app id all match, so a code such as "9999" is
    // refused without a reply prepared for it. get_savekey is registered without this check,
    // because its caller has no key yet.
    const auto answer = [this](const std::string& name, LoopbackServer::Handler handler) {
      server.answerWith(path(name), [handler](const Request& request) {
        const bool known = request.parameter("savekey") == KEY &&
                           request.parameter("rand_id") == CODE &&
                           request.parameter("app_id") == "178";
        return known ? handler(request) : Reply{.body = "res_stat=ng"};
      });
    };
    // An upload that is not valid Base64 becomes an empty string, which a later download or
    // comparison then shows.
    const auto database = [](const Request& request) {
      return rt::decodeBase64(request.parameter("jsonStr")).value_or("");
    };
    // The line break lands directly behind rand_id. A client that kept it would hand out
    // "0412\r\n", which the comparison with CODE refuses.
    server.answer(path("get_savekey"), {.body = TICKET + "\r\n"});
    // The handlers run long after the constructor has returned, so `database` is captured by
    // value; a reference to that local would dangle.
    answer("save_json", [=, this](const Request& request) {
      kept = database(request);
      return Reply{.body = TICKET};
    });
    answer("save_can", [](const Request&) { return Reply{.body = "res_stat=ok"}; });
    answer("save_get", [this](const Request&) { return download(kept); });
    // Passes when the client sends back, byte for byte, what was uploaded.
    answer("save_check", [=, this](const Request& request) {
      return Reply{.body = database(request) == kept ? "res_stat=ok" : "res_stat=ng"};
    });
    answer("save_comp", [](const Request&) { return Reply{}; });
  }

  // Worked out at each call, so that the path follows the host of the moment.
  files::Path save() { return host().storageDirectory() / SAVE_NAME; }

  // Another device, whose save says whose it is, with the popup open on it.
  void pickUpDevice(const std::string& owner) {
    useDevice({.networkPatience = std::chrono::milliseconds(1000)});
    server.standInFor(game().settings());
    game().allowError("_API]");  // This server answers the transfer, and none of the services.
    // The owner is flushed before the popup opens, so the row is in the file itself, where
    // storedRows() looks for it.
    launch().so->data.set("owner", owner);
    main().so->flush();
    DataIkouPop::show();
  }

  // For buttons that start a request: returns once the indicator is gone, when the outcome can be
  // checked.
  void tapAndAwait(std::string_view button) {
    game().tap(button);
    game().untilHidden("tushinchu");
  }

  // Returns when the page with the ticket is up. By then `kept` holds the uploaded database, which
  // the import tests cut and alter.
  void sendFrom(const std::string& owner) {
    pickUpDevice(owner);
    game().tap("okuruBtn");
    game().tap("sendBtn");
    game().untilVisible("sousin2_in");
  }

  // Both buttons read the same clipboard, so each text has to be set just before its own tap.
  void paste(const std::string& key, const std::string& code) {
    host().setClipboard(key);
    game().tap("haritukeBtn");
    host().setClipboard(code);
    game().tap("haritukeBtn2");
  }

  // Reduces "/ikou_ver2/save_get.php" to "save_get" and skips what the game asks of other
  // services, so that a test can compare the bare order of the transfer's steps.
  std::vector<std::string> transferRequests() const {
    std::vector<std::string> names;
    for (const Request& request : server.requests()) {
      if (request.path.starts_with("/ikou_ver2/"))
        names.push_back(files::Path(request.path).stem());
    }
    return names;
  }

  // Declared before `server` and so destroyed after it: the handlers write and read this string
  // for as long as the server exists.
  std::string kept;
  LoopbackServer server;
};

TEST_F(SaveTransferTest, ASaveTravelsToAnotherDevice) {
  sendFrom("sender");
  EXPECT_EQ(game().text("send_ok_mc.savekey_txt"), KEY);
  game().tap("copyBtn");
  // Read before the other copy button is tapped, since that replaces the clipboard's text.
  const std::string copiedKey = host().clipboard();
  EXPECT_TRUE(game().visible("copyMC"));
  EXPECT_FALSE(game().visible("copyMC2"));
  game().untilHidden("copyMC", 22);
  game().tap("copyBtn2");
  const std::string copiedCode = host().clipboard();
  const std::string userId = main().so->data["qv_user_id"].toString();
  EXPECT_THAT(userId, MatchesRegex("[a-zA-Z]{16}"));

  pickUpDevice("receiver");
  game().tap("torikomuBtn");
  // The key is pasted between a space and an ideographic space. The server compares it exactly, so
  // the import succeeds only if both are trimmed off. The code is left empty here and typed below,
  // which covers the other way of entering it.
  paste(" " + copiedKey + "\u3000", "");
  game().tap("input_mc.rand_id_txt");
  game().type(copiedCode);
  tapAndAwait("jusinBtn");
  EXPECT_TRUE(game().visible("jusin2_in"));
  // After an import the running game must not write any more, or the receiver's rows would replace
  // the ones just installed. The launch further down is what reads the new file.
  EXPECT_FALSE(main().so->flush());
  changeTo(main().titleSceneClass);
  EXPECT_TRUE(game().visible("jusin2_in"));
  EXPECT_FALSE(files::exists(save().string() + "tmp"));

  EXPECT_EQ(launch().so->data["owner"], "sender");
  EXPECT_FALSE(DataIkouPop::isShown());
  EXPECT_THAT(transferRequests(),
              ElementsAre("get_savekey", "save_json", "save_get", "save_check", "save_comp"));
  const Request first = server.requests(path("get_savekey")).at(0);
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.parameter("qv_user_id"), userId);
  // The target of the POST carries two question marks and that of save_get one. The two patterns
  // pin both forms.
  EXPECT_THAT(first.target, MatchesRegex(R"(.*\.php\?\?xram=[0-9]{1,5}&xtime=[0-9]{13})"));
  EXPECT_THAT(server.requests(path("save_get")).at(0).target, MatchesRegex(R"(.*\.php\?xram=.*)"));
}

TEST_F(SaveTransferTest, APendingTransferComesBackUntilItIsCancelled) {
  sendFrom("sender");
  // A launch on the same device brings the page back with its code, because the pending state is
  // kept in the save and not just in the popup.
  launch();
  EXPECT_TRUE(game().visible("sousin2_in"));
  EXPECT_EQ(game().text("send_ok_mc.rand_id_txt"), CODE);

  // Replaces a single reply, so the first tap fails and leaves dataikou at 1, while the second
  // reaches the standing handler and clears both rows.
  server.answerOnce(path("save_can"), {.status = 500});
  tapAndAwait("canBtn");
  EXPECT_TRUE(game().visible("sousin2_in.ng_mc"));
  EXPECT_EQ(storedRows(save())["dataikou"], "P:1");

  tapAndAwait("canBtn");
  EXPECT_EQ(storedRows(save())["dataikou"], "P:0");
  EXPECT_EQ(storedRows(save())["savekey"], "P:");
  game().tap("sousin_in.closeBtn");
  EXPECT_FALSE(DataIkouPop::isShown());

  // The buttons work again when the popup returns.
  DataIkouPop::show();
  game().tap("top_in.closeBtn");
  EXPECT_FALSE(DataIkouPop::isShown());
}

TEST_F(SaveTransferTest, AFailedSendIsNeverReportedAsPending) {
  pickUpDevice("sender");
  game().tap("okuruBtn");
  const auto expectFailure = [this] {
    tapAndAwait("sendBtn");
    EXPECT_TRUE(game().visible("sousin_in.ng_mc"));
    EXPECT_EQ(storedRows(save())["dataikou"], "P:0");
  };
  // When save_json gets the bad reply, get_savekey has already issued a key, yet dataikou must
  // still read 0. The three bodies are an empty one, one that lacks rand_id and one that is
  // malformed.
  for (const char* request : {"get_savekey", "save_json"}) {
    for (const char* body : {"", "res_stat=ok&savekey=Ab3dEf7h", "<html>%zz&&=</html>"}) {
      SCOPED_TRACE(std::string(request) + ' ' + body);
      server.answerOnce(path(request), {.body = body});
      expectFailure();
    }
  }

  // A stale backup is not uploaded: neither when there is room for a flush but not for a copy,
  const auto uploads = server.requests(path("save_json")).size();
  // The blob makes the file larger than the 100,000 bytes that FullDisk allows, so a full copy
  // fails, while a flush, which changes little, still goes through, as the stored key shows.
  tamper(save(), "CREATE TABLE ballast AS SELECT zeroblob(200000)");
  // The temporary lives until the end of the whole expression. The comma therefore keeps the limit
  // in force during the tap and lifts it before the next line.
  FullDisk(100'000), tapAndAwait("sendBtn");
  EXPECT_TRUE(game().visible("sousin_in.ng_mc"));
  EXPECT_EQ(storedRows(save())["savekey"], "P:" + KEY);
  // nor when the flush itself fails.
  tamper(save(), "CREATE TRIGGER refuse BEFORE UPDATE ON etc_data_box WHEN new.value = '" + KEY +
                     "' BEGIN SELECT raise(ABORT, 'refused'); END");
  expectFailure();
  // Rounds of the loop above did reach save_json, so the comparison is with the count taken after
  // them and not with zero.
  EXPECT_EQ(server.requests(path("save_json")).size(), uploads);
}

TEST_F(SaveTransferTest, NothingDisturbsARequestThatIsOut) {
  pickUpDevice("sender");
  game().tap("okuruBtn");
  // A server inside the process, so that the upload lasts a known number of frames.
  const rt::HttpResponder slow("127.0.0.1", [](const rt::UrlRequest&) {
    return rt::HttpResponder::Reply{.body = TICKET, .delayMilliseconds = 2000};
  });
  game().tap("sendBtn");
  // Once the key is stored, the first reply is in and the upload is next. The taps and calls below
  // fall within its two seconds.
  game().until("the ticket", [this] { return main().so->data["savekey"] == KEY; });

  // Without its veil, only the code stands between a finger and the buttons.
  auto& indicator = game().find<rt::Sprite>("tushinchu");
  indicator.setX(5000);
  game().tap("sendBtn");
  game().tap("sousin_in.closeBtn");
  // Accepts arguments of whatever kind, so that one lambda fits the three calls. A call refused
  // during a request must drop its callback instead of answering it with an error.
  const auto unwanted = [](auto&&...) { ADD_FAILURE() << "a refused call was answered"; };
  main().so->sendSaveData(unwanted);
  main().so->sendSaveCan(KEY, CODE, unwanted);
  main().so->getSaveData(KEY, CODE, unwanted);

  game().untilVisible("sousin2_in");
  EXPECT_EQ(storedRows(save())["savekey"], "P:" + KEY);
  EXPECT_EQ(storedRows(save())["dataikou"], "P:1");
}

TEST_F(SaveTransferTest, AFailedImportLeavesTheSaveAsItWasAndStillSaving) {
  sendFrom("sender");
  const files::TemporaryDirectory folder;
  // Runs the SQL on a copy of the upload in a folder of its own. `kept` stays as it was, so each
  // case damages a good database in one way.
  const auto altered = [&](const std::string& sql) {
    files::write(folder.path() / "db", kept);
    tamper(folder.path() / "db", sql);
    return download(files::read(folder.path() / "db"));
  };
  const Reply silence{.fault = Reply::Fault::Silence};
  const struct {
    std::string what, request;
    Reply reply;
  } cases[] = {
      {"a wrong code"},
      {"a time-out", "save_get", silence},
      {"a broken connection",
       "save_get",
       {.body = download(kept).body, .fault = Reply::Fault::CutShort}},
      {"a garbled reply", "save_get", {.body = "\xFF%%=&<html>"}},
      {"no database", "save_get", {.body = TICKET}},
      {"no Base64", "save_get", {.body = TICKET + "&jsonStr=***"}},
      {"no SQLite file", "save_get", download("not a database, though long enough to be one")},
      {"half a save", "save_get", download(kept.substr(0, kept.size() / 2))},
      {"no table", "save_get", altered("DROP TABLE etc_data_box")},
      {"no types", "save_get", altered("ALTER TABLE etc_data_box DROP COLUMN type")},
      {"another key", "save_get",
       altered("UPDATE etc_data_box SET value = 'x' WHERE key = 'savekey'")},
      {"a view", "save_get", altered("CREATE VIEW v AS SELECT 1")},
      {"a trigger", "save_get",
       altered(
           "CREATE TRIGGER t AFTER UPDATE ON etc_data_box BEGIN DELETE FROM etc_data_box; END")},
      {"a refused check", "save_check", {.body = "res_stat=ng"}},
      {"a check that times out", "save_check", silence},
  };

  pickUpDevice("receiver");
  game().tap("torikomuBtn");
  for (const auto& [what, request, reply] : cases) {
    SCOPED_TRACE(what);
    // The case without a request gets no special reply; it fails by its code, which the fixture's
    // server refuses.
    if (!request.empty()) server.answerOnce(path(request), reply);
    paste(KEY, request.empty() ? "9999" : CODE);
    // Read anew in each round, because the round before has changed the row `after`.
    const StoredRows before = storedRows(save());
    tapAndAwait("jusinBtn");

    EXPECT_TRUE(game().visible("jusin_in.ng_mc"));
    EXPECT_EQ(storedRows(save()), before);
    EXPECT_FALSE(files::exists(save().string() + "tmp"));
    // A failed import must leave the store open: a new value has to get through the flush and into
    // the file.
    main().so->data.set("after", what);
    ASSERT_TRUE(main().so->flush());
    EXPECT_EQ(storedRows(save())["after"], "P:" + what);
  }
  // The last two cases account for both requests. The damaged databases, those with a view or a
  // trigger included, are turned down before the server is asked to check them.
  EXPECT_EQ(server.requests(path("save_check")).size(), 2u);
  EXPECT_TRUE(server.requests(path("save_comp")).empty());
}

TEST_F(SaveTransferTest, AnInstallThatFailsReopensTheOldSave) {
  sendFrom("sender");
  pickUpDevice("receiver");
  game().tap("torikomuBtn");
  paste(KEY, CODE);
  // Optional, so that the limit can begin inside the responder below and end with reset().
  std::optional<FullDisk> fullDisk;
  const rt::HttpResponder filling("127.0.0.1", [&](const rt::UrlRequest& request) {
    // The limit starts when save_check is asked. What the import does before that is unhindered,
    // and what it has to write afterwards fails.
    if (request.url.find("save_check") != std::string::npos) fullDisk.emplace(1000);
    // One body serves all requests: save_check finds the res_stat=ok at its front and save_get the
    // database behind it.
    return rt::HttpResponder::Reply{.body = download(kept).body};
  });
  tapAndAwait("jusinBtn");
  // Lifted before the flush below, which would otherwise fail for the same reason as the install.
  fullDisk.reset();

  EXPECT_TRUE(game().visible("jusin_in.ng_mc"));
  main().so->data.set("after", 1);
  EXPECT_TRUE(main().so->flush());
  EXPECT_EQ(storedRows(save())["owner"], "P:receiver");
}

TEST_F(SaveTransferTest, BadInputIsMarkedAndSendsNothing) {
  // An empty key and an empty code are marked together. "short" beside an empty code leaves the
  // key unmarked, whereas "Ab3dEf7", one character too few, is marked beside a good code.
  const struct {
    std::string key, code;
    bool keyMark, codeMark;
  } cases[] = {
      {"", "", true, true},
      {"short", "", false, true},
      {"Ab3dEf7", CODE, true, false},
      {KEY, "04120", false, true},
      {"月の箱あいうえお", "   ", false, true},
  };
  pickUpDevice("receiver");
  game().tap("torikomuBtn");
  for (const auto& [key, code, keyMark, codeMark] : cases) {
    paste(key, code);
    // A plain tap, since no request goes out and there is no indicator to wait for.
    game().tap("jusinBtn");
    EXPECT_EQ(game().visible("ng_mc2"), keyMark) << key;
    EXPECT_EQ(game().visible("ng_mc3"), codeMark) << key;
  }
  EXPECT_TRUE(transferRequests().empty());
}

TEST_F(StoreTest, EachRequestHasFiveSecondsOfItsOwnAndOneAnswer) {
  // The responder captures this by reference, so a new value applies to the requests that follow.
  double delay = 1000;
  std::string address;
  const rt::HttpResponder server("example.invalid", [&](const rt::UrlRequest& request) {
    address = request.url;
    return rt::HttpResponder::Reply{.body = "| word=a%26b+c\n", .delayMilliseconds = delay};
  });
  MyHTTP http("example.invalid");
  std::vector<std::string> answers;
  const auto note = [&](const MyHTTP::Reply& reply) {
    // The array turns into one string joined by commas. `word` loses its line break and reads "a&b
    // c", and after a time-out it is empty, which leaves "8,timeout,".
    answers.push_back(SaveValue({reply["as_stat"], reply["http_stat"], reply["word"]}).toString());
  };

  http.rootDir("dir");
  http._request_get("page", {{"q", "1 2"}}, note);
  // Refused because the first request is still out. Its callback stays silent, so three calls with
  // `note` give two answers.
  EXPECT_FALSE(http._request("other", {}, note));
  host.advance(4000);
  EXPECT_THAT(address,
              MatchesRegex(R"(http://example.invalid/dir/page\?xram=.*&xtime=.*&q=1%202)"));

  delay = 6000;
  EXPECT_TRUE(http._request("page", {}, note));
  // The second request starts 4,000 ms after the first. Were the five seconds counted from the
  // first, it would have ended 1,000 ms in, but at 4,990 it is still out. The next advance passes
  // both the limit and the late reply at 6,000, which must not add a third answer.
  host.advance(4990);
  EXPECT_TRUE(http.is_setuzokuchu());
  host.advance(5000);
  EXPECT_THAT(answers, ElementsAre("1,complete,a&b c", "8,timeout,"));
}

}  // namespace
