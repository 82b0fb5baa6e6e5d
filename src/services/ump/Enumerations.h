#pragma once

#include <string>
#include <string_view>

#include "runtime/system/NativeExtension.h"

// The native library's enumerations as texts. `convert` warns of a value that it does not know,
// and passes it on as text; only the two requirement statuses turn it into "unknown".
namespace ump {

struct ConsentStatus {
  static constexpr std::string_view UNKNOWN = "unknown";
  static constexpr std::string_view NOT_REQUIRED = "not_required";
  static constexpr std::string_view REQUIRED = "required";
  static constexpr std::string_view OBTAINED = "obtained";

  static std::string convert(const rt::NativeValue& value);
};

struct PrivacyOptionsRequirementStatus {
  static constexpr std::string_view UNKNOWN = "unknown";
  static constexpr std::string_view NOT_REQUIRED = "not_required";
  static constexpr std::string_view REQUIRED = "required";

  // Takes the number or the constant's name.
  static std::string convert(const rt::NativeValue& value);
};

struct FormStatus {
  static constexpr std::string_view UNKNOWN = "unknown";
  static constexpr std::string_view AVAILABLE = "available";
  static constexpr std::string_view UNAVAILABLE = "unavailable";

  static std::string convert(const rt::NativeValue& value);
};

struct DebugGeography {
  static constexpr std::string_view DEBUG_GEOGRAPHY_DISABLED = "disabled";
  static constexpr std::string_view DEBUG_GEOGRAPHY_EEA = "eea";
  static constexpr std::string_view DEBUG_GEOGRAPHY_NOT_EEA = "not_eea";

  static std::string convert(const rt::NativeValue& value);
};

// Why the consent information could not be updated, on iOS.
struct RequestErrorCode {
  static constexpr std::string_view INTERNAL = "internal";
  static constexpr std::string_view INVALID_APP_ID = "invalid_app_id";
  static constexpr std::string_view NETWORK = "network";
  static constexpr std::string_view MISCONFIGURATION = "misconfiguration";

  static std::string convert(const rt::NativeValue& value);
};

struct FormErrorCode {
  static constexpr std::string_view INTERNAL_ERROR = "internal_error";
  static constexpr std::string_view INTERNET_ERROR = "internet_error";
  static constexpr std::string_view INVALID_OPERATION = "invalid_operation";
  static constexpr std::string_view TIMEOUT = "timeout";
  static constexpr std::string_view ALREADY_USED = "already_used";
  static constexpr std::string_view UNAVAILABLE = "unavailable";
  static constexpr std::string_view INVALID_VIEW_CONTROLLER = "invalid_view_controller";

  static std::string convert(const rt::NativeValue& value);
};

}  // namespace ump
