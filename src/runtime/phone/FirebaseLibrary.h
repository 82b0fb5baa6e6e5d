/*
 * Answers as if Firebase were absent: initialisation reports false, the options are empty and
 * logged events are dropped, unless a subclass overrides these methods.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/phone/PhoneLibrary.h"

namespace rt {

// The default Firebase app and its analytics.
class FirebaseLibrary : public PhoneLibrary {
 public:
  struct Options {
    std::string applicationId;
    std::string projectId;
    std::string senderId;
    std::string apiKey;
  };
  using Parameters = std::map<std::string, std::variant<std::string, double>>;

  virtual bool initializeApp() { return false; }
  virtual Options options() const { return {}; }
  virtual void logEvent(std::string_view /*name*/, const Parameters& /*parameters*/) {}
};

}  // namespace rt
