#pragma once

#include <string>
#include <string_view>

namespace rt {

// What the player has said to a permission prompt. A library may know further statuses.
struct Authorisation {
  static constexpr std::string_view NOT_DETERMINED = "not_determined";
  static constexpr std::string_view AUTHORISED = "authorised";
  static constexpr std::string_view DENIED = "denied";
  static constexpr std::string_view UNSUPPORTED = "unsupported";
};

// What all of a phone's libraries can say. Their signals are emitted on the app's one thread.
class PhoneLibrary {
 public:
  // The version of a library that the device lacks.
  static constexpr std::string_view NOT_INSTALLED = "not installed";

  virtual ~PhoneLibrary() = default;

  virtual std::string version() const { return std::string(NOT_INSTALLED); }
  virtual bool isSupported() const { return false; }
};

}  // namespace rt
