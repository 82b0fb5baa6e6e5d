/*
 * Fills the parameters of a consent update through chained setters, and writes them as the JSON
 * text that ConsentInformation passes to the service.
 */
#include "services/ump/ConsentRequestParameters.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "services/ump/Enumerations.h"

namespace ump {

ConsentDebugSettingsBuilder& ConsentDebugSettingsBuilder::addTestDeviceHashedId(
    std::string hashedId) {
  settings->testDeviceHashedIds.push_back(std::move(hashedId));
  return *this;
}

// The numbers follow the order in which DebugGeography::convert lists the names, so the two must
// change together. An unknown name keeps the earlier setting.
ConsentDebugSettingsBuilder& ConsentDebugSettingsBuilder::setDebugGeography(std::string_view name) {
  if (name == DebugGeography::DEBUG_GEOGRAPHY_DISABLED) settings->debugGeography = 0;
  if (name == DebugGeography::DEBUG_GEOGRAPHY_EEA) settings->debugGeography = 1;
  if (name == DebugGeography::DEBUG_GEOGRAPHY_NOT_EEA) settings->debugGeography = 2;
  return *this;
}

std::string ConsentRequestParameters::toJson() const {
  // The age tag is always written. With nothing set, the whole text is
  // {"tagForUnderAgeOfConsent":false}.
  nlohmann::json json = {{"tagForUnderAgeOfConsent", tagForUnderAgeOfConsent}};
  if (adMobAppId) json["adMobAppId"] = *adMobAppId;
  if (const auto& settings = consentDebugSettings) {
    // Settings that exist but hold nothing still give an empty object, whereas a null pointer
    // leaves the key out.
    auto& debug = json["consentDebugSettings"] = nlohmann::json::object();
    if (!settings->testDeviceHashedIds.empty()) {
      debug["testDeviceHashedIds"] = settings->testDeviceHashedIds;
    }
    if (settings->debugGeography != ConsentDebugSettings::NOT_SET) {
      debug["debugGeography"] = settings->debugGeography;
    }
  }
  // By default nlohmann::json throws here if a text is not valid UTF-8.
  return json.dump();
}

ConsentRequestParametersBuilder& ConsentRequestParametersBuilder::setAdMobAppId(std::string appId) {
  parameters->adMobAppId = std::move(appId);
  return *this;
}

ConsentRequestParametersBuilder& ConsentRequestParametersBuilder::setConsentDebugSettings(
    std::shared_ptr<const ConsentDebugSettings> settings) {
  parameters->consentDebugSettings = std::move(settings);
  return *this;
}

ConsentRequestParametersBuilder& ConsentRequestParametersBuilder::setTagForUnderAgeOfConsent(
    bool underAge) {
  parameters->tagForUnderAgeOfConsent = underAge;
  return *this;
}

}  // namespace ump
