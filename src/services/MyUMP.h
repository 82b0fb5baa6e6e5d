#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/system/Timer.h"
#include "services/CallbackSlot.h"
#include "util/SystemBaseClass.h"

namespace ump {
class FormError;
struct ConsentFormEvent;
struct ConsentFormLoadEvent;
struct ConsentRequestParameters;
}  // namespace ump

// The player's consent to advertising: what the law asks for where they are, and the form that
// asks.
class MyUMP final : public SystemBaseClass {
 public:
  explicit MyUMP(bool enableDebugLog = false, IFLogger* logger = nullptr);
  ~MyUMP() override;

  // From now on an update forgets the stored consent, and treats these devices as in the EEA.
  static void setTestDeviceIds(std::vector<std::string> hashedIds = {});

  // A ump::ConsentStatus. While it is "unknown", consent is neither required nor obtained.
  std::string consentStatus() const;
  bool isConsentRequired() const;
  // True also where none is needed.
  bool isConsentObtained() const;
  bool isPrivacyOptionsRequired() const;
  bool canRequestAds() const;

  // Tells whether the update succeeded. While only the network fails it keeps trying.
  void requestConsentInfoUpdate(std::function<void(bool)> callback);
  // Both call back once, whether or not a form could be shown.
  void showConsentForm(std::function<void()> callback);
  void loadAndShowConsentFormIfRequired(std::function<void()> callback);
  void resetConsentStatus();

  // Only drops the request's parameters.
  void dispose() override;

 private:
  std::optional<std::string> knownStatus(std::string_view asker) const;
  void sendUpdateRequest();
  void updateFailureHandler(const ump::FormError& error);
  void finishUpdate(bool success);
  void consentFormLoadHandler(const ump::ConsentFormLoadEvent& event);
  void awaitDismissal();
  void consentFormDismissedHandler(const ump::ConsentFormEvent& event);
  void logStatuses(std::string_view operation) const;

  inline static std::optional<std::vector<std::string>> _testDeviceIds;

  std::shared_ptr<const ump::ConsentRequestParameters> _requestParams;
  int _retryCount = 0;
  rt::Timer _retryTimer;
  CallbackSlot<bool> _setupCompletionCallback;
  CallbackSlot<> _formDismissedCallback;
  rt::Connection updateListener;
  rt::Connection loadListener;
  rt::Connection dismissedListener;
};
