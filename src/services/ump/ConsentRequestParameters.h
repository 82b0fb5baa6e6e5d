/*
 * Holds what a consent update is asked with, and the builders that fill it. The debug settings are
 * built first and handed to the parameters' builder, and toJson then writes both as one text.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A builder fills one object, and every `build` returns that one.
namespace ump {

struct ConsentDebugSettings {
  // Lies outside the 0 to 2 that setDebugGeography stores, and keeps the geography out of the
  // JSON.
  static constexpr int NOT_SET = -1;

  int debugGeography = NOT_SET;
  std::vector<std::string> testDeviceHashedIds;
};

class ConsentDebugSettingsBuilder {
 public:
  ConsentDebugSettingsBuilder& addTestDeviceHashedId(std::string hashedId);
  // Ignores a name that is no DebugGeography.
  ConsentDebugSettingsBuilder& setDebugGeography(std::string_view name);
  // The result is const only for its receiver. A setter called on this builder afterwards still
  // changes the object already given out.
  std::shared_ptr<const ConsentDebugSettings> build() const { return settings; }

 private:
  std::shared_ptr<ConsentDebugSettings> settings = std::make_shared<ConsentDebugSettings>();
};

struct ConsentRequestParameters {
  // Leaves out whatever has not been set.
  std::string toJson() const;

  bool tagForUnderAgeOfConsent = false;
  std::optional<std::string> adMobAppId;
  // Null unless debug settings were given.
  std::shared_ptr<const ConsentDebugSettings> consentDebugSettings;
};

class ConsentRequestParametersBuilder {
 public:
  ConsentRequestParametersBuilder& setAdMobAppId(std::string appId);
  ConsentRequestParametersBuilder& setConsentDebugSettings(
      std::shared_ptr<const ConsentDebugSettings> settings);
  ConsentRequestParametersBuilder& setTagForUnderAgeOfConsent(bool underAge);
  std::shared_ptr<const ConsentRequestParameters> build() const { return parameters; }

 private:
  std::shared_ptr<ConsentRequestParameters> parameters =
      std::make_shared<ConsentRequestParameters>();
};

}  // namespace ump
