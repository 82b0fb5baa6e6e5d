#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/Signal.h"
#include "runtime/phone/PhoneLibrary.h"

namespace rt {

// The tracking prompt and the advertising identifier.
class TrackingLibrary : public PhoneLibrary {
 public:
  // The identifier of a device that may not be tracked.
  static constexpr std::string_view NO_IDENTIFIER = "00000000-0000-0000-0000-000000000000";

  struct Identifier {
    std::string text;
    bool limitAdTracking = false;
  };
  using StatusCallback = std::function<void(const std::string& status)>;

  virtual std::string authorisationStatus() const {
    return std::string(Authorisation::UNSUPPORTED);
  }
  virtual void requestAuthorisation(const StatusCallback& onResult) {
    onResult(authorisationStatus());
  }
  // Answers with one of the two identifier signals, perhaps before it returns.
  virtual void requestIdentifier() { identifierArrived.emit({std::string(NO_IDENTIFIER), true}); }

  Signal<const std::string&> authorisationChanged;
  Signal<const Identifier&> identifierArrived;
  Signal<> identifierFailed;
};

}  // namespace rt
