/*
 * Wraps the tracking prompt and the fetch of the advertising identifier, each with a slot that
 * holds the caller's callback until the library answers. The prompt and the fetch are separate: a
 * caller who wants both has to chain them. On Windows a timer supplies a dummy identifier in place
 * of the library.
 */
#include "services/MyIDFA.h"

#include <fmt/core.h>

#include <utility>

#include "runtime/phone/PhoneLibraries.h"
#include "runtime/phone/TrackingLibrary.h"
#include "util/Device.h"
#include "util/Log.h"

namespace {

constexpr double DUMMY_DELAY_MILLISECONDS = 1000;

rt::TrackingLibrary& library() { return *rt::PhoneLibraries::current().tracking; }

}  // namespace

MyIDFA::MyIDFA(bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyIDFA", enableDebugLog, logger) {
  isSupportedPlatform = library().isSupported();
  logInfo("IDFA.VERSION: " + library().version());
}

// Stricter than hasIDFA, which also accepts an empty text or the library's NO_IDENTIFIER value.
bool MyIDFA::hasValidIDFA() const {
  return _idfa && !_idfa->empty() && *_idfa != rt::TrackingLibrary::NO_IDENTIFIER;
}

std::string MyIDFA::authorisationStatus() const { return library().authorisationStatus(); }

bool MyIDFA::hasAuthorisation() const {
  return authorisationStatus() == rt::Authorisation::AUTHORISED;
}

bool MyIDFA::isAuthorisationRequired() const {
  return authorisationStatus() == rt::Authorisation::NOT_DETERMINED;
}

void MyIDFA::requestAuthorisation(std::function<void()> callback) {
  logDebug("requestAuthorisation() @ IDFA 取得の承認リクエスト開始...");
  if (!isAuthorisationRequired()) {
    logDebug("requestAuthorisation() @ スキップ: 既に承認可否を選択済み => " +
             authorisationStatus());
    // Here the callback runs before this method returns, so a caller must be ready for an
    // immediate answer.
    if (callback) callback();
    return;
  }

  _authorisationCallback.store(std::move(callback));
  // This listener only logs the first change and then disconnects itself. The caller is answered
  // by the callback of the request below.
  changedListener = library().authorisationChanged.connect([this](const std::string& status) {
    logInfo("requestAuthorisation() @ 承認情報更新。authStatus: " + status);
    changedListener.disconnect();
  });
  library().requestAuthorisation(lifetime.guard([this](const std::string& status) {
    logInfo("requestAuthorisationCallback() @ 承認完了。authStatus: " + status);
    _authorisationCallback.answer();
  }));
}

void MyIDFA::getIDFA(std::function<void()> callback) {
  _idfaCallback.store(std::move(callback));
  if (Device::isWindows()) {
    logDebug("dummyGetIDFA() @ IDFA 取得ダミー処理実行");
    _dummyGetIDFATimer.start(DUMMY_DELAY_MILLISECONDS, [this] { finishFetch("dummy-idfa"); });
    return;
  }

  // Both listeners are connected before the request, so that an answer given during the call is
  // not missed.
  arrivedListener = library().identifierArrived.connect([this](const auto& identifier) {
    logInfo(fmt::format("getIDFA() @ IDFA: {}", Log::MASK));
    logDebug(fmt::format("getIDFA() @ isLimitAdTracking: {}", identifier.limitAdTracking));
    finishFetch(identifier.text);
  });
  failedListener = library().identifierFailed.connect([this] {
    logError("getIDFA() @ IDFA 取得エラー");
    finishFetch(std::nullopt);
  });
  library().requestIdentifier();
}

void MyIDFA::finishFetch(std::optional<std::string> identifier) {
  // The identifier is stored first, so that the callback can read it through idfa(). The listeners
  // go before the answer too: a callback that starts another fetch would otherwise have its new
  // listeners cut off.
  _idfa = std::move(identifier);
  arrivedListener.disconnect();
  failedListener.disconnect();
  _idfaCallback.answer();
}
