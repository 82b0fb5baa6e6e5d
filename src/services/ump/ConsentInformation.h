#pragma once

#include <memory>
#include <string>

namespace ump {

struct ConsentRequestParameters;

// What is known of the player's consent. It keeps nothing itself, and asks UMP::service().
class ConsentInformation {
 public:
  static ConsentInformation& getInstance();
  static void dispose() { instance.reset(); }

  std::string getConsentStatus() const;
  std::string getPrivacyOptionsRequirementStatus() const;
  bool canRequestAds() const;
  bool isConsentFormAvailable() const;
  void reset();
  // A ConsentInformationEvent follows.
  void requestConsentInfoUpdate(const ConsentRequestParameters& parameters);

 private:
  ConsentInformation() = default;

  inline static std::unique_ptr<ConsentInformation> instance;
};

}  // namespace ump
