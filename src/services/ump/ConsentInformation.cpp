/*
 * Forwards questions about consent to UMP::service(), and turns an update's parameters into JSON
 * text on the way.
 */
#include "services/ump/ConsentInformation.h"

#include "services/ump/ConsentRequestParameters.h"
#include "services/ump/UMP.h"

namespace ump {

ConsentInformation& ConsentInformation::getInstance() {
  // Plain `new`, because the constructor is private. After `dispose` the next call makes another
  // object, so a reference obtained earlier must not be used any more.
  if (!instance) instance.reset(new ConsentInformation);
  return *instance;
}

std::string ConsentInformation::getConsentStatus() const {
  return UMP::service()._getConsentStatus();
}

std::string ConsentInformation::getPrivacyOptionsRequirementStatus() const {
  return UMP::service()._getPrivacyOptionsRequirementStatus();
}

bool ConsentInformation::canRequestAds() const { return UMP::service()._canRequestAds(); }

bool ConsentInformation::isConsentFormAvailable() const {
  return UMP::service()._isConsentFormAvailable();
}

void ConsentInformation::reset() { UMP::service()._reset(); }

void ConsentInformation::requestConsentInfoUpdate(const ConsentRequestParameters& parameters) {
  UMP::service()._requestConsentInfoUpdate(parameters.toJson());
}

}  // namespace ump
