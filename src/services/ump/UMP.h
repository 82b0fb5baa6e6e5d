#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/system/NativeExtension.h"
#include "services/ump/Events.h"

namespace ump {

class ConsentInformation;
class UMPStub;

// The app's side of the consent extension. A phone that lacks the native side knows nothing, may
// request no advertising, fails its forms and never answers an update.
class UMP {
 public:
  static constexpr std::string_view EXTENSION_ID = "jp.kestrune.UMP";

  ~UMP();

  // Made and set up at its first use.
  static UMP& service();
  // Ends the instance, if there is one, with all its listeners.
  static void dispose();
  static bool isSupported();
  static std::string VERSION();

  void setup();
  ConsentInformation& getConsentInformation() const;
  std::string getDebugGeography();
  bool isTestDevice();

  // A ConsentFormLoadEvent follows.
  void loadConsentForm();
  // A ConsentFormEvent follows each of these.
  void loadAndShowConsentFormIfRequired();
  void showPrivacyOptionsForm();

  rt::Signal<const ConsentInformationEvent&> consentInformationEvents;
  rt::Signal<const ConsentFormLoadEvent&> consentFormLoadEvents;
  rt::Signal<const ConsentFormEvent&> consentFormEvents;

 private:
  friend class ConsentForm;
  friend class ConsentInformation;

  UMP();

  void _show();
  bool _canRequestAds();
  std::string _getConsentStatus();
  std::string _getPrivacyOptionsRequirementStatus();
  bool _isConsentFormAvailable();
  void _requestConsentInfoUpdate(const std::string& json);
  void _reset();

  // Null without a context.
  rt::NativeValue call(std::string_view function, const rt::NativeArguments& arguments = {});
  // True for a native true and nothing else.
  bool ask(std::string_view function);
  void showFormWith(std::string_view function);
  void onStatusEventHandler(const rt::NativeStatus& event);

  static std::unique_ptr<UMP> instance;

  const bool isUseStub;
  std::unique_ptr<rt::NativeExtension> context;
  std::unique_ptr<UMPStub> stub;
  rt::Connection statusListener;
};

}  // namespace ump
