/*
 * Leads the player through the push, tracking and consent prompts, and then tells the owner
 * through the completion callback. The consent information is updated first, then
 * setupRequiredOptIn queues the prompts that are needed, and call() lets the queue start. Each
 * step goes on through callNextOptIn once its prompt has been answered. The completion callback
 * can run more than once, so it must bear repetition.
 */
#include "services/MyOptIn.h"

#include <fmt/core.h>

#include <utility>

#include "app/Main.h"
#include "app/MainShori.h"
#include "services/MyIDFA.h"
#include "services/MyPushNotifications.h"
#include "services/MyUMP.h"
#include "util/Device.h"

namespace {

// These reach the services through Main, so all three must exist before a MyOptIn is constructed.
MyPushNotifications& push() { return *Main::getInstance()->mainShori->pushNotification; }
MyIDFA& tracking() { return *Main::getInstance()->mainShori->idfa; }
MyUMP& consent() { return *Main::getInstance()->mainShori->ump; }

}  // namespace

MyOptIn::MyOptIn(std::function<void()> completionCallback, bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyOptIn", enableDebugLog, logger),
      _completionCallback(std::move(completionCallback)) {
  // On Windows this runs inside the constructor. If no prompt is needed, the completion callback
  // is called before the constructor has returned.
  if (Device::isWindows()) {
    umpSetupCallback(true);
  } else {
    consent().requestConsentInfoUpdate([this](bool success) { umpSetupCallback(success); });
  }
}

bool MyOptIn::hasAuthorisationPush() const { return push().hasAuthorisation(); }

bool MyOptIn::isRequiredOptInPush() const { return push().isAuthorisationRequired(); }

bool MyOptIn::hasAuthorisationIDFA() const { return tracking().hasAuthorisation(); }

bool MyOptIn::isRequiredOptInIDFA() const { return tracking().isAuthorisationRequired(); }

bool MyOptIn::isRequiredOptInUMP() const { return consent().isConsentRequired(); }

void MyOptIn::umpSetupCallback(bool success) {
  _isUmpSetupCompleted = success;
  logDebug(fmt::format("umpSetupCallback() @ 同意情報の更新: {}", _isUmpSetupCompleted));
  // Once the prompts have begun it is too late to add one, but the services can still be told.
  if (_isAlreadyCalledOptInFlow) {
    _completionCallback();
  } else {
    setupRequiredOptIn();
  }
}

void MyOptIn::setupRequiredOptIn() {
  // An identifier fetch started below may answer at once and call callNextOptIn. Without the
  // block, a chain that is still being filled could be taken for a finished one.
  _blockNextOptIn = true;
  if (isEnabledDebugLog) {
    logDebug(fmt::format("setupRequiredOptIn() @ Push: {}, IDFA: {}, UMP: {}",
                         push().authorisationStatus(), tracking().authorisationStatus(),
                         consent().consentStatus()));
  }
  if (hasAuthorisationPush()) registerPush();
  if (!isRequiredOptInIDFA()) fetchIdentifier();

  // Tracking must come before consent, because optInUMP depends on the choice made there.
  if (isRequiredOptInPush()) _optInChain.push_back(&MyOptIn::optInPush);
  if (isRequiredOptInIDFA()) _optInChain.push_back(&MyOptIn::optInIDFA);
  if (isRequiredOptInUMP()) _optInChain.push_back(&MyOptIn::optInUMP);

  _isAlreadySetupRequiredOptIn = true;
  _blockNextOptIn = false;
  // With no prompts to show, the sequence completes right here, without waiting for call().
  // Otherwise it rests until call() allows it.
  _canCallNextOptIn = _optInChain.empty();
  callNextOptIn();
}

void MyOptIn::call() {
  if (_isAlreadyCalledOptInFlow) {
    logDebug("call() @ スキップ: 既に開始済み");
  } else if (_optInCompleted) {
    logDebug("call() @ スキップ: 既に完了済み");
  } else if (!_isAlreadySetupRequiredOptIn) {
    // The player is not kept waiting for the consent information.
    setupRequiredOptIn();
    // The second call cannot come back to this branch, as the set-up has set its flag. It starts
    // the prompts, or finds the sequence already completed.
    call();
  } else {
    _isAlreadyCalledOptInFlow = _canCallNextOptIn = true;
    callNextOptIn();
  }
}

void MyOptIn::callNextOptIn() {
  if (_blockNextOptIn || !_canCallNextOptIn) {
    logDebug("callNextOptIn() @ スキップ: まだ進められない");
    return;
  }
  if (_optInChain.empty()) {
    _completionCallback();
    _optInCompleted = true;
    return;
  }

  // The step leaves the chain before it runs, since a step such as optInUMP can call callNextOptIn
  // before it returns. While the app is inactive the step is kept for onActivate.
  const Step step = _optInChain.front();
  _optInChain.pop_front();
  if (isActive) {
    (this->*step)();
  } else {
    _waitingOptIn = step;
  }
}

void MyOptIn::onActivate() {
  SystemBaseClass::onActivate();
  // The exchange clears the stored step before running it, so the next activation does not repeat
  // it.
  if (const Step step = std::exchange(_waitingOptIn, nullptr)) (this->*step)();
}

void MyOptIn::optInPush() {
  push().requestAuthorisation([this] {
    callNextOptIn();
    registerPush();
  });
}

void MyOptIn::optInIDFA() {
  // The chain goes on only when the identifier fetch has answered, whether or not the player
  // agreed.
  tracking().requestAuthorisation([this] { fetchIdentifier(); });
}

// A player who has just refused to be tracked is not asked the same thing a second time.
void MyOptIn::optInUMP() {
  const bool authorised = hasAuthorisationIDFA();
  // Asked again here, as the need may have changed since the chain was built. With tracking
  // refused, the form is skipped and the sequence goes on to its end.
  const bool required = isRequiredOptInUMP();
  if (authorised && required) {
    consent().showConsentForm([this] { callNextOptIn(); });
    return;
  }
  logInfo(fmt::format("optInUMP() @ スキップ: hasAuthorisationIDFA: {}, isRequiredOptInUMP: {}",
                      authorised, required));
  callNextOptIn();
}

// Stands outside the chain: its callback only logs, so a slow registration holds up no prompt.
void MyOptIn::registerPush() {
  push().registerService([this] { logInfo("registerPush() @ プッシュ通知の登録処理が終了。"); });
}

void MyOptIn::fetchIdentifier() {
  tracking().getIDFA([this] { callNextOptIn(); });
}
