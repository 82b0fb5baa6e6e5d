/*
 * Sends each operation to the native extension on phones or to the simulation elsewhere, whichever
 * setup() created. At most one of the two exists; with neither, calls end in ask(), which answers
 * false. Statuses from both sides take one path: each becomes a MaxEvent and goes out to the
 * listeners registered for its type. service() hands out one shared wrapper until dispose() lets
 * go of it.
 */
#include "ads/max/Max.h"

#include <fmt/core.h>

#include <utility>

#include "ads/max/stub/MaxStub.h"
#include "runtime/core/Error.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "services/ExtensionVersion.h"
#include "util/Log.h"

namespace {

bool manufacturerHolds(std::string_view word) {
  return rt::Runtime::current().host().device().manufacturer.find(word) != std::string::npos;
}

bool isPhone() { return manufacturerHolds("iOS") || manufacturerHolds("Android"); }

}  // namespace

Max::Max() {
  if (!isSupported()) Log::logInfo(CLASS_NAME, "Unsupported platform. All calls will be ignored.");
}

// Defined here, where MaxStub is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Max::~Max() = default;

// The wrapper is made on the first request, but it still needs setup().
std::shared_ptr<Max> Max::service() {
  if (!instance) instance = std::make_shared<Max>();
  return instance;
}

std::string Max::extensionVersion() {
  return readExtensionVersion(EXTENSION_ID, [](auto text) { Log::logError(CLASS_NAME, text); });
}

bool Max::isSupported() { return isPhone() || manufacturerHolds("Windows"); }

void Max::setup(rt::Stage& stage, int stubRVDelaySec, double stubAdScale) {
  // A repeated call changes nothing, not even the simulation's delay and scale. After a throw
  // neither object exists, so setup() can be tried again.
  if (context || stub) return;
  if (isPhone()) {
    context = rt::NativeExtension::create(EXTENSION_ID);
    if (!context) throw rt::Error(fmt::format("this device lacks the extension {}", EXTENSION_ID));
  } else {
    stub = std::make_unique<MaxStub>(stage, stubRVDelaySec, stubAdScale);
  }
  // The status code becomes the event's type and the level is the text that holds its fields. A
  // status without a code is dropped.
  statusListener = (stub ? stub->status : context->status).connect([this](const auto& status) {
    if (!status.code.empty()) events.emit(MaxEvent::fromStatus(status.code, status.level));
  });
}

void Max::dispose() {
  // Disconnected first, because the signal belongs to the object that is about to go.
  statusListener.disconnect();
  stub.reset();
  context.reset();
  // Must stay last: this may release the final reference to the wrapper itself, after which no
  // member may be touched.
  instance.reset();
}

rt::Connection Max::addEventListener(std::string_view type,
                                     std::function<void(const MaxEvent&)> listener) {
  // The type is copied, because the caller's text may be gone by the time an event arrives.
  return events.connect([type = std::string(type), listener = std::move(listener)](auto& event) {
    if (event.type == type) listener(event);
  });
}

bool Max::ask(std::string_view function, const rt::NativeArguments& arguments) {
  if (!context) return false;
  const auto answer = context->call(fmt::format("{}.{}", EXTENSION_ID, function), arguments);
  // Only a native true counts as yes; any other answer gives false.
  return answer == rt::NativeValue(true);
}

void Max::tell(std::string_view function, const rt::NativeArguments& arguments) {
  ask(function, arguments);
}

void Max::initializeSdk(bool verboseLogging) {
  // tell() returns nothing, so it can stand opposite a void call in the conditional; ask() would
  // not compile there. The logging flag reaches only the native side.
  stub ? stub->initialize() : tell("InitializeSdk", {verboseLogging});
}

bool Max::isInitializedSdk() { return stub ? stub->isInitialized() : ask("IsInitializedSdk"); }

// From here to setCreativeDebuggerEnabled() there is no counterpart in the simulation: without a
// context, ask() returns before any call is made.
void Max::setHasUserConsent(bool consent) { tell("SetHasUserConsent", {consent}); }

void Max::setIsAgeRestrictedUser(bool restricted) { tell("SetIsAgeRestrictedUser", {restricted}); }

void Max::setDoNotSell(bool doNotSell) { tell("SetDoNotSell", {doNotSell}); }

void Max::setConsentFlowSettings(bool showFlow, const std::string& privacyPolicyUrl,
                                 const std::string& termsOfServiceUrl) {
  tell("SetConsentFlowSettings", {showFlow, privacyPolicyUrl, termsOfServiceUrl});
}

void Max::setDebugUserGeographyGDPR() { tell("SetDebugUserGeographyGDPR"); }

// Under the simulation this is false, whatever setMute() was given.
bool Max::isMuted() { return ask("IsMuted"); }

void Max::setMute(bool mute) { tell("SetMute", {mute}); }

void Max::showMediationDebugger() { tell("ShowMediationDebugger"); }

void Max::setCreativeDebuggerEnabled(bool enabled) {
  tell("SetCreativeDebuggerEnabled", {enabled});
}

void Max::initInterstitialAd(const std::string& adUnitId) {
  stub ? stub->initInterstitialAd(adUnitId) : tell("InitInterstitialAd", {adUnitId});
}

bool Max::isReadyInterstitialAd() {
  return stub ? stub->isReadyInterstitialAd() : ask("IsReadyInterstitialAd");
}

void Max::loadInterstitialAd() { stub ? stub->loadInterstitialAd() : tell("LoadInterstitialAd"); }

// The simulation is always taken to have begun.
bool Max::showInterstitialAd() {
  if (!stub) return ask("ShowInterstitialAd");
  stub->showInterstitialAd();
  return true;
}

void Max::initRewardedAd(const std::string& adUnitId) {
  stub ? stub->initRewardedAd(adUnitId) : tell("InitRewardedAd", {adUnitId});
}

bool Max::isReadyRewardedAd() {
  return stub ? stub->isReadyRewardedAd() : ask("IsReadyRewardedAd");
}

void Max::loadRewardedAd() { stub ? stub->loadRewarded() : tell("LoadRewardedAd"); }

bool Max::showRewardedAd() {
  // Without a simulation the answer is the native one, or false before setup().
  if (!stub) return ask("ShowRewardedAd");
  stub->showRewardedAd();
  return true;
}

void Max::createBanner(const std::string& adUnitId, MaxAdViewPosition position) {
  // The simulation takes the position object, the native call its word, such as "bottom_center".
  stub ? stub->createBanner(adUnitId, position)
       : tell("CreateBanner", {adUnitId, std::string(position.getPosition())});
}

void Max::showBanner(const std::string& adUnitId) {
  // After creation the ad unit's id goes only to the native side; the simulation is called without
  // it. The same holds for hiding, destroying and the MRec calls.
  stub ? stub->showBanner() : tell("ShowBanner", {adUnitId});
}

void Max::hideBanner(const std::string& adUnitId) {
  stub ? stub->hideBanner() : tell("HideBanner", {adUnitId});
}

void Max::destroyBanner(const std::string& adUnitId) {
  stub ? stub->destroyBanner() : tell("DestroyBanner", {adUnitId});
}

void Max::createMRec(const std::string& adUnitId) {
  stub ? stub->createMRec(adUnitId) : tell("CreateMRec", {adUnitId});
}

void Max::updateMRecPosition(const std::string& adUnitId, double pctWidth, int centerX,
                             int centerY) {
  // The centre coordinates pass unchanged to either side.
  stub ? stub->updateMRecPosition(pctWidth, centerX, centerY)
       : tell("UpdateMRecPosition", {adUnitId, pctWidth, centerX, centerY});
}

void Max::showMRec(const std::string& adUnitId) {
  stub ? stub->showMRec() : tell("ShowMRec", {adUnitId});
}

void Max::hideMRec(const std::string& adUnitId) {
  stub ? stub->hideMRec() : tell("HideMRec", {adUnitId});
}

void Max::destroyMRec(const std::string& adUnitId) {
  stub ? stub->destroyMRec() : tell("DestroyMRec", {adUnitId});
}
