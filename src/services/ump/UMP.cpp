/*
 * Puts consent questions and form requests to the native extension on iOS and Android, and to
 * UMPStub elsewhere. Setup connects one of the two to onStatusEventHandler, so both answer along
 * the same path: a status arrives as a code with a text and leaves as a typed event on one of
 * three signals. Getters return their answer directly, while updates, loads and forms answer
 * through the signals. Without a context the getters fall back to fixed answers, and the public
 * form calls emit the failure themselves.
 */
#include "services/ump/UMP.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "services/ExtensionVersion.h"
#include "services/ump/ConsentInformation.h"
#include "services/ump/Enumerations.h"
#include "services/ump/Log.h"
#include "services/ump/stub/UMPStub.h"
#include "util/Device.h"

namespace ump {
namespace {

// Carries -1 and an empty error code, which tells it apart from an error that the native side has
// numbered.
FormError missingContext() { return FormError("Context is null."); }

// A report that cannot be read is still a failure, for somebody is waiting to hear of it.
FormError readError(const std::string& level, std::string (*convert)(const rt::NativeValue&)) {
  // With exceptions switched off, bad JSON gives a discarded value, in which `find` meets the end
  // just as for a missing key. The raw text then becomes the message, with -1 as its number. A
  // readable {"error_code": 2} keeps 2, and has an empty message.
  const auto json = nlohmann::json::parse(level, nullptr, false);
  const auto code = json.find("error_code");
  if (code == json.end() || !code->is_number_integer()) return FormError(level);
  const auto message = json.find("message");
  const int number = code->get<int>();
  return {number, convert(number),
          message != json.end() && message->is_string() ? message->get<std::string>() : ""};
}

}  // namespace

std::unique_ptr<UMP> UMP::instance;

// `isUseStub` must be set before setup() reads it, and the log's name before the first line is
// written. `instance` is still empty while this runs, so nothing called from here may go through
// service().
UMP::UMP() : isUseStub(!Device::isIos() && !Device::isAndroid()) {
  Log::className = "UMP";
  if (!isSupported()) Log::e("Unsupported platform. All calls will be ignored.");
  setup();
}

// Defined here because the header only declares UMPStub, and its unique_ptr needs the whole type
// to delete it.
UMP::~UMP() = default;

UMP& UMP::service() {
  if (!instance) instance.reset(new UMP);
  return *instance;
}

// ConsentInformation goes first, while the UMP instance still stands. A later service() builds and
// sets up a new one.
void UMP::dispose() {
  ConsentInformation::dispose();
  instance.reset();
}

bool UMP::isSupported() { return Device::osName() != Device::OS_OTHER; }

std::string UMP::VERSION() { return readExtensionVersion(EXTENSION_ID, Log::e); }

void UMP::setup() {
  // A second call changes nothing once either side exists. If the extension could not be created,
  // both are still null and the call tries again.
  if (context || stub) return;
  // The handler holds a bare `this`, so the connection must not outlive the instance.
  const auto handler = std::bind_front(&UMP::onStatusEventHandler, this);
  if (isUseStub) {
    stub = std::make_unique<UMPStub>();
    statusListener = stub->status.connect(handler);
  } else {
    context = rt::NativeExtension::create(EXTENSION_ID);
    if (context) statusListener = context->status.connect(handler);
  }
}

ConsentInformation& UMP::getConsentInformation() const { return ConsentInformation::getInstance(); }

std::string UMP::getDebugGeography() {
  if (stub) return stub->getDebugGeography();
  // Answered here, since call() would otherwise hand `convert` a null. The two status getters
  // below do the same.
  if (!context) return std::string(DebugGeography::DEBUG_GEOGRAPHY_DISABLED);
  return DebugGeography::convert(call("GetDebugGeography"));
}

bool UMP::isTestDevice() { return stub ? stub->isTestDevice() : ask("IsTestDevice"); }

bool UMP::_canRequestAds() { return stub ? stub->canRequestAds() : ask("CanRequestAds"); }

std::string UMP::_getConsentStatus() {
  if (stub) return stub->getConsentStatus();
  if (!context) return std::string(ConsentStatus::UNKNOWN);
  return ConsentStatus::convert(call("GetConsentStatus"));
}

std::string UMP::_getPrivacyOptionsRequirementStatus() {
  if (stub) return stub->getPrivacyOptionsRequirementStatus();
  if (!context) return std::string(PrivacyOptionsRequirementStatus::UNKNOWN);
  return PrivacyOptionsRequirementStatus::convert(call("GetPrivacyOptionsRequirementStatus"));
}

bool UMP::_isConsentFormAvailable() {
  if (stub) return stub->isConsentFormAvailable();
  // Android answers with a boolean, whereas iOS gives a form status that has to be converted and
  // compared.
  if (Device::isAndroid()) return ask("IsConsentFormAvailable");
  return context && FormStatus::convert(call("GetFormStatus")) == FormStatus::AVAILABLE;
}

void UMP::_requestConsentInfoUpdate(const std::string& json) {
  // The stub emits its success before this returns, so listeners must already be connected.
  if (stub) return stub->requestConsentInfoUpdate();
  call("RequestConsentInfoUpdate", {json});
}

// With the stub there is no context, so call() returns null and nothing is reset.
void UMP::_reset() { call("Reset"); }

void UMP::_show() {
  if (stub) return stub->showForm();
  call("Show");
}

void UMP::loadConsentForm() {
  if (stub) {
    stub->loadConsentForm();
  } else if (context) {
    call("LoadConsentForm");
  } else {
    // Emitted before the call returns, so that a caller waiting for the event is not left hanging.
    consentFormLoadEvents.emit(
        {.type = ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE, .error = missingContext()});
  }
}

void UMP::loadAndShowConsentFormIfRequired() { showFormWith("LoadAndShowConsentFormIfRequired"); }

void UMP::showPrivacyOptionsForm() { showFormWith("ShowPrivacyOptionsForm"); }

void UMP::showFormWith(std::string_view function) {
  if (stub) {
    stub->showForm();
  } else if (context) {
    call(function);
  } else {
    consentFormEvents.emit({.error = missingContext()});
  }
}

rt::NativeValue UMP::call(std::string_view function, const rt::NativeArguments& arguments) {
  // Covers the stub as well as a missing extension, for in both cases `context` is null.
  if (!context) return {};
  return context->call(fmt::format("{}.{}", EXTENSION_ID, function), arguments);
}

// The null of a missing context is not equal to true, so such a phone answers false.
bool UMP::ask(std::string_view function) { return call(function) == rt::NativeValue(true); }

// Sorts a code by the family text it contains, then by its exact value. An unknown
// "consent_form_load_x" is logged as an error, while a code of no family only earns a warning.
// Event types are taken from the constants and not from `code`, because they are views and would
// dangle once the status is gone.
void UMP::onStatusEventHandler(const rt::NativeStatus& event) {
  using Information = ConsentInformationEvent;
  using Load = ConsentFormLoadEvent;
  const auto& [code, level] = event;
  const auto mentions = [&](std::string_view part) { return code.find(part) != std::string::npos; };
  // A family's code that is none of its own is a broken native side, not merely a newer one.
  const auto unknownInFamily = [&] {
    Log::e("onStatusEventHandler() @ Unsupported event code. EventCode: " + code);
  };
  if (code.empty()) return;

  if (mentions("consent_info_")) {
    if (code == Information::CONSENT_INFO_UPDATE_SUCCESS) {
      consentInformationEvents.emit({.type = Information::CONSENT_INFO_UPDATE_SUCCESS});
    } else if (code == Information::CONSENT_INFO_UPDATE_FAILURE) {
      // Only the update has an error enumeration of its own on iOS. Form failures use
      // FormErrorCode on both systems.
      const auto convert = Device::isIos() ? RequestErrorCode::convert : FormErrorCode::convert;
      consentInformationEvents.emit(
          {.type = Information::CONSENT_INFO_UPDATE_FAILURE, .error = readError(level, convert)});
    } else {
      unknownInFamily();
    }
  } else if (mentions("consent_form_load_")) {
    if (code == Load::CONSENT_FORM_LOAD_SUCCESS) {
      consentFormLoadEvents.emit(
          {.type = Load::CONSENT_FORM_LOAD_SUCCESS, .consentForm = ConsentForm()});
    } else if (code == Load::CONSENT_FORM_LOAD_FAILURE) {
      consentFormLoadEvents.emit({.type = Load::CONSENT_FORM_LOAD_FAILURE,
                                  .error = readError(level, FormErrorCode::convert)});
    } else {
      unknownInFamily();
    }
  } else if (mentions(ConsentFormEvent::CONSENT_FORM_DISMISSED)) {
    ConsentFormEvent dismissed;
    // An empty text means an ordinary dismissal. Any other text, readable or not, becomes an
    // error.
    if (!level.empty()) dismissed.error = readError(level, FormErrorCode::convert);
    consentFormEvents.emit(dismissed);
  } else {
    Log::w("onStatusEventHandler() @ Received unsupported status event. EventCode: " + code);
  }
}

}  // namespace ump
