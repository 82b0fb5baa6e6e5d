#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MainShori.h"
#include "runtime/core/Error.h"
#include "runtime/phone/FirebaseLibrary.h"
#include "runtime/phone/NotificationLibraries.h"
#include "runtime/phone/ShareLibrary.h"
#include "runtime/phone/TrackingLibrary.h"
#include "save/BaseSharedObject.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"
#include "support/NativeStandIn.h"

// Stand-ins for a phone's libraries. A request only leaves a "[Phone]" line in the log, among the
// game's own lines; the test gives the answer when it chooses.
namespace phone {

// The prefix lets a test count requests with timesLogged, as in "[Phone] register".
inline void note(const std::string& request) { rt::printLine("[Phone] " + request); }

template <class Library>
struct Installed : Library {
  bool isSupported() const override { return true; }
};

// Keeps the callback of the prompt until the test makes the player's choice.
struct Tracking : Installed<rt::TrackingLibrary> {
  std::string authorisationStatus() const override { return status; }
  void requestAuthorisation(const StatusCallback& onResult) override {
    note("trackingPrompt");
    waiting = onResult;
  }
  void requestIdentifier() override { note("fetch"); }
  // A prompt has to come first, since the callback it left is called here. The status changes
  // before anyone is told, so a listener that asks for it gets the new one.
  void choose(std::string_view choice) {
    status = choice;
    authorisationChanged.emit(status);
    waiting(status);
  }

  std::string status{rt::Authorisation::AUTHORISED};
  StatusCallback waiting;
};

// Starts out denied, so a test that wants a registration has to set the status or call choose. The
// answer to a registration is an event that the test emits itself.
struct Push : Installed<rt::PushLibrary> {
  void setUp(const rt::NotificationService& described) override { service = described; }
  std::string authorisationStatus() const override { return status; }
  bool hasAuthorisation() const override { return status == rt::Authorisation::AUTHORISED; }
  void requestAuthorisation() override { note("pushPrompt"); }
  void registerDevice() override { note("register"); }
  void choose(std::string_view choice) {
    status = choice;
    authorisationChanged.emit(status);
  }

  std::string status{rt::Authorisation::DENIED};
  rt::NotificationService service;
};

struct Firebase : Installed<rt::FirebaseLibrary> {
  // Failed starts count too. With failingStarts at 1 the first call gives 1 > 1, which fails, and
  // the second 2 > 1, which succeeds.
  bool initializeApp() override { return ++starts > failingStarts; }
  // The two texts differ so that a test can tell which of them reaches the log.
  Options options() const override { return {.projectId = "our-project", .apiKey = "secret-key"}; }
  void logEvent(std::string_view name, const Parameters& parameters) override {
    events.emplace_back(name, parameters);
  }

  int starts = 0;
  int failingStarts = 0;
  std::vector<std::pair<std::string, Parameters>> events;
};

struct Share : Installed<rt::ShareLibrary> {
  void share(const Item& item) override {
    // A broken sheet throws before the item is kept, so items holds only what was really shared.
    if (broken) throw rt::Error("no sheet");
    items.push_back(item);
  }

  bool broken = false;
  std::vector<Item> items;
};

// Schedules whatever it is given, even when allowed is false, so it is the game that has to hold a
// notification back. The badge starts at 3 so that clearing it shows.
struct LocalNotifications : Installed<rt::LocalNotificationLibrary> {
  bool hasAuthorisation() const override { return allowed; }
  void schedule(const Notification& notification) override { pending.push_back(notification); }
  void cancelAll() override { pending.clear(); }
  void setBadge(int number) override { badge = number; }

  bool allowed = true;
  int badge = 3;
  std::vector<Notification> pending;
};

}  // namespace phone

class ServicesTest : public GameTest {
 protected:
  using Lines = std::vector<std::string>;
  static constexpr const char* SWITCH_PATH = "/tenjin/get_tenjin_stat.php";

  // A fresh device. A phone has every library, and its player has already made every choice.
  void pickUp(rt::Platform platform) {
    // The new device comes first, because the libraries are installed on it.
    useDevice({.platform = platform});
    if (platform == rt::Platform::Desktop) return;
    host().phone.tracking = tracking = std::make_shared<phone::Tracking>();
    host().phone.push = push = std::make_shared<phone::Push>();
    host().phone.firebase = firebase = std::make_shared<phone::Firebase>();
    host().phone.share = share = std::make_shared<phone::Share>();
    host().phone.localNotifications = local = std::make_shared<phone::LocalNotifications>();
    attribution = NativeStandIn::install(host(), "jp.kestrune.Tenjin");
    consent = NativeStandIn::install(host(), "jp.kestrune.UMP");
    // A form is available on either platform until a test says otherwise: iOS reads GetFormStatus
    // and Android IsConsentFormAvailable.
    consent->answer("GetConsentStatus", 0);
    consent->answer("GetFormStatus", 1);
    consent->answer("IsConsentFormAvailable", true);
  }

  // A real server for the device's next start. It accepts everything, and has attribution off.
  LoopbackServer& serve() {
    // Takes the place of the server before, whose recorded requests go with it.
    server = std::make_unique<LoopbackServer>(LoopbackServer::Scheme::Https);
    // The attribution switch reads "0" as off. A test that wants it on sets its own answer for
    // SWITCH_PATH after this call.
    server->answer("", {.body = "0"});
    server->answer("/api_v1/get_max.php", {.body = "&chd=0"});
    server->standInFor(game().settings());
    game().settings().set("pushServer", server->host());
    return *server;
  }

  // Changes only what the library answers. The game is told by consentInformationArrives, so this
  // has to be called before it.
  void consentIsObtained() {
    consent->answer("GetConsentStatus", 3);
    consent->answer("CanRequestAds", true);
  }
  void consentInformationArrives() {
    consent->sendStatus("consent_info_update_success", "");
    pass(0.01);
  }

  MainShori& services() { return *main().mainShori; }
  SaveRecord& data() { return main().so->data; }
  // The host counts in milliseconds, so pass(0.01) moves it by 10.
  void pass(double seconds) { host().advance(seconds * 1000); }
  // Counts lines, so a text that occurs twice in one line counts once.
  int timesLogged(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(game().log(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  std::shared_ptr<phone::Tracking> tracking;
  std::shared_ptr<phone::Push> push;
  std::shared_ptr<phone::Firebase> firebase;
  std::shared_ptr<phone::Share> share;
  std::shared_ptr<phone::LocalNotifications> local;
  std::shared_ptr<NativeStandIn> consent;
  std::shared_ptr<NativeStandIn> attribution;
  std::unique_ptr<LoopbackServer> server;
};
