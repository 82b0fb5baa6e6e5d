/*
 * Gives fixed answers to the getters, and answers each request with a status on `status`, using
 * the codes that UMP::onStatusEventHandler expects, so that UMP needs no second path for its
 * events.
 */
#pragma once

#include <string>
#include <string_view>

#include "runtime/system/NativeExtension.h"
#include "services/ump/Enumerations.h"
#include "services/ump/Events.h"

namespace ump {

// Takes the native side's place off the phones: no consent is required, and everything succeeds
// before the call returns.
class UMPStub {
 public:
  std::string getDebugGeography() const {
    return std::string(DebugGeography::DEBUG_GEOGRAPHY_DISABLED);
  }
  bool isTestDevice() const { return false; }
  bool canRequestAds() const { return true; }
  std::string getConsentStatus() const { return std::string(ConsentStatus::NOT_REQUIRED); }
  std::string getPrivacyOptionsRequirementStatus() const {
    return std::string(PrivacyOptionsRequirementStatus::NOT_REQUIRED);
  }
  bool isConsentFormAvailable() const { return true; }

  void requestConsentInfoUpdate() { send(ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS); }
  void loadConsentForm() { send(ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS); }
  void showForm() { send(ConsentFormEvent::CONSENT_FORM_DISMISSED); }

  rt::Signal<const rt::NativeStatus&> status;

 private:
  // The text stays empty, which makes a dismissal count as free of error. The emission is
  // synchronous, so a listener connected after the request misses it.
  void send(std::string_view code) { status.emit({std::string(code), ""}); }
};

}  // namespace ump
