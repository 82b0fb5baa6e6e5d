/*
 * Learns the player's consent status and shows the consent form, turning the events of
 * UMP::service() into callbacks. An update stores its callback, connects a listener and only then
 * sends. Success, or a failure that is not the network's, disconnects and answers, while a network
 * failure waits and sends the same parameters again. A form is either loaded first and shown from
 * the load event, or loaded and shown by the service in one call. Both ways end in the dismissal
 * handler, unless the load has already failed and answered.
 */
#include "services/MyUMP.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "services/ump/ConsentInformation.h"
#include "services/ump/ConsentRequestParameters.h"
#include "services/ump/Enumerations.h"
#include "services/ump/UMP.h"
#include "util/Device.h"

namespace {

using ump::ConsentStatus;
using ump::UMP;

// The waits between attempts double from one second up to 32.
constexpr int RETRY_UNIT_MILLISECONDS = 500;
// Caps the shift in updateFailureHandler, which would overflow an int if it grew with every retry.
constexpr int MOST_DOUBLINGS = 6;

ump::ConsentInformation& information() { return UMP::service().getConsentInformation(); }

std::string describe(const ump::FormError& error) {
  return fmt::format("ErrorCode: {}, Message: {}, OriginalCode: {}", error.getErrorCode(),
                     error.getMessage(), error.getOriginalErrorCode());
}

// An update's network error bears a request error's name on iOS and a form error's name elsewhere.
// On Android, FormErrorCode::convert gives that name to number 2.
bool isNetworkFailure(const ump::FormError& error) {
  return error.getErrorCode() ==
         (Device::isIos() ? ump::RequestErrorCode::NETWORK : ump::FormErrorCode::INTERNET_ERROR);
}

}  // namespace

MyUMP::MyUMP(bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyUMP", enableDebugLog, logger) {
  logInfo("UMP.VERSION: " + UMP::VERSION());
}

// Neither the wrapper nor the test mode may outlive this game and be found by the next.
MyUMP::~MyUMP() {
  UMP::dispose();
  _testDeviceIds.reset();
}

// An empty list still switches the test mode on: the next update then resets the consent and asks
// for the EEA, but names no devices.
void MyUMP::setTestDeviceIds(std::vector<std::string> hashedIds) {
  _testDeviceIds = std::move(hashedIds);
}

std::string MyUMP::consentStatus() const { return information().getConsentStatus(); }

// `asker` only names the public method in the warning.
std::optional<std::string> MyUMP::knownStatus(std::string_view asker) const {
  if (std::string status = consentStatus(); status != ConsentStatus::UNKNOWN) return status;
  logWarning(fmt::format(
      "{}() @ 同意ステータスが Unknown でした。セットアップが未完了の可能性があります。", asker));
  return std::nullopt;
}

bool MyUMP::isConsentRequired() const {
  // An empty optional equals no status, so an unknown one gives false.
  return knownStatus("isConsentRequired") == ConsentStatus::REQUIRED;
}

bool MyUMP::isConsentObtained() const {
  const auto status = knownStatus("isConsentObtained");
  // NOT_REQUIRED and OBTAINED both count as obtained.
  return status && *status != ConsentStatus::REQUIRED;
}

// Bypasses knownStatus, so an unknown requirement gives false without its warning.
bool MyUMP::isPrivacyOptionsRequired() const {
  return information().getPrivacyOptionsRequirementStatus() ==
         ump::PrivacyOptionsRequirementStatus::REQUIRED;
}

bool MyUMP::canRequestAds() const { return information().canRequestAds(); }

void MyUMP::resetConsentStatus() { information().reset(); }

// A retry that is still waiting then finds no parameters and sends nothing.
void MyUMP::dispose() { _requestParams.reset(); }

void MyUMP::requestConsentInfoUpdate(std::function<void(bool)> callback) {
  logInfo("requestConsentInfoUpdate() @ セットアップ開始");
  _setupCompletionCallback.store(std::move(callback));

  ump::ConsentRequestParametersBuilder parameters;
  if (_testDeviceIds) {
    resetConsentStatus();
    ump::ConsentDebugSettingsBuilder debug;
    debug.setDebugGeography(ump::DebugGeography::DEBUG_GEOGRAPHY_EEA);
    for (const std::string& id : *_testDeviceIds) debug.addTestDeviceHashedId(id);
    parameters.setConsentDebugSettings(debug.build());
  }
  // Kept in a member because each retry sends them again.
  _requestParams = parameters.build();

  // Listening comes first, because the stub answers before the request returns.
  updateListener = UMP::service().consentInformationEvents.connect([this](const auto& event) {
    // A failure leaves the listener connected, since the answer to a retry arrives through it too.
    if (event.error) return updateFailureHandler(*event.error);
    logStatuses("requestConsentInfoUpdate");
    finishUpdate(true);
  });
  sendUpdateRequest();
}

// The first attempt and the retries both come through here.
void MyUMP::sendUpdateRequest() {
  if (_requestParams) information().requestConsentInfoUpdate(*_requestParams);
}

void MyUMP::updateFailureHandler(const ump::FormError& error) {
  logError("requestConsentInfoUpdate() @ 同意情報の更新に失敗。" + describe(error));
  // Trying again helps only against a network failure. Any other ends the update at once with
  // false.
  if (!isNetworkFailure(error)) return finishUpdate(false);

  // The count is raised before the shift: the first failure waits 500 << 1 = 1000 ms, the third
  // 4000, and the sixth and later ones 500 << 6 = 32000.
  const int delay = RETRY_UNIT_MILLISECONDS << std::min(MOST_DOUBLINGS, ++_retryCount);
  logInfo(fmt::format("requestConsentInfoUpdate() @ リトライ待機中... (試行回数:{}, 遅延:{}ミリ秒)",
                      _retryCount, delay));
  _retryTimer.start(delay, [this] { sendUpdateRequest(); });
}

// The listener goes first. A callback that starts another update from within `answer` connects a
// new one, which a later disconnect would cut off.
void MyUMP::finishUpdate(bool success) {
  updateListener.disconnect();
  _setupCompletionCallback.answer(success);
}

void MyUMP::showConsentForm(std::function<void()> callback) {
  _formDismissedCallback.store(std::move(callback));
  loadListener = UMP::service().consentFormLoadEvents.connect(
      std::bind_front(&MyUMP::consentFormLoadHandler, this));
  UMP::service().loadConsentForm();
}

// The service does the loading here, so only the dismissal is awaited.
void MyUMP::loadAndShowConsentFormIfRequired(std::function<void()> callback) {
  _formDismissedCallback.store(std::move(callback));
  awaitDismissal();
  UMP::service().loadAndShowConsentFormIfRequired();
}

// When nothing can be shown no dismissal will follow, so those two branches answer the callback
// themselves.
void MyUMP::consentFormLoadHandler(const ump::ConsentFormLoadEvent& event) {
  loadListener.disconnect();
  if (event.error) {
    logError("consentFormLoadFailureHandler() @ 同意フォームのロード失敗。\n" +
             describe(*event.error));
    _formDismissedCallback.answer();
  } else if (!information().isConsentFormAvailable()) {
    logError("consentFormLoadSuccessHandler() @ 同意フォーム利用不可");
    _formDismissedCallback.answer();
  } else {
    // Connected before `show`, so that an event raised during that call is not missed.
    awaitDismissal();
    event.consentForm->show();
  }
}

void MyUMP::awaitDismissal() {
  dismissedListener = UMP::service().consentFormEvents.connect(
      std::bind_front(&MyUMP::consentFormDismissedHandler, this));
}

// A form that failed to show ends the same way as one that was closed: the error is logged and the
// callback still answered.
void MyUMP::consentFormDismissedHandler(const ump::ConsentFormEvent& event) {
  if (event.error) {
    logError("consentFormDismissedHandler() @ 同意フォームの表示エラー。\n" +
             describe(*event.error));
  } else {
    logDebug("consentFormDismissedHandler() @ 同意フォームが閉じられました。");
  }
  logStatuses("consentFormDismissedHandler");
  dismissedListener.disconnect();
  _formDismissedCallback.answer();
}

void MyUMP::logStatuses(std::string_view operation) const {
  // Returning early also avoids the warning that isConsentRequired would log for an unknown
  // status.
  if (!isEnabledDebugLog) return;
  logDebug(fmt::format(
      "{}() @ isTestDevice: {}, debugGeography: {}, consentStatus: {}, isConsentRequired: {}, "
      "isConsentFormAvailable: {}, privacyOptionsRequirementStatus: {}, canRequestAds: {}",
      operation, UMP::service().isTestDevice(), UMP::service().getDebugGeography(), consentStatus(),
      isConsentRequired(), information().isConsentFormAvailable(),
      information().getPrivacyOptionsRequirementStatus(), canRequestAds()));
}
