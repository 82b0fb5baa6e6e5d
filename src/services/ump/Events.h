#pragma once

#include <optional>
#include <string_view>

#include "services/ump/ConsentForm.h"
#include "services/ump/FormError.h"

// An event's type is the code of the native status that it was made from.
namespace ump {

struct UserMessagingPlatformEvent {
  static constexpr std::string_view CONSENT_FORM_DISMISSED = "consent_form_dismissed";
};

struct ConsentInformationEvent {
  static constexpr std::string_view CONSENT_INFO_UPDATE_SUCCESS = "consent_info_update_success";
  static constexpr std::string_view CONSENT_INFO_UPDATE_FAILURE = "consent_info_update_failure";

  std::string_view type;
  std::optional<FormError> error;  // On failure.
};

struct ConsentFormLoadEvent {
  static constexpr std::string_view CONSENT_FORM_LOAD_SUCCESS = "consent_form_load_success";
  static constexpr std::string_view CONSENT_FORM_LOAD_FAILURE = "consent_form_load_failure";

  std::string_view type;
  std::optional<ConsentForm> consentForm;  // On success.
  std::optional<FormError> error;          // On failure.
};

struct ConsentFormEvent {
  static constexpr std::string_view CONSENT_FORM_DISMISSED =
      UserMessagingPlatformEvent::CONSENT_FORM_DISMISSED;

  std::string_view type = CONSENT_FORM_DISMISSED;
  std::optional<FormError> error;  // When the form could not be shown.
};

}  // namespace ump
