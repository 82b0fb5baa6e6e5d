#pragma once

#include <string_view>

#include "util/SystemBaseClass.h"

// Reports paid advertising impressions to Firebase, once the opt-in sequence has completed.
class MyFirebase final : public SystemBaseClass {
 public:
  explicit MyFirebase(bool enableDebugLog = false);

  // Tries again for as long as it has not succeeded, and does nothing after that.
  void initialize();
  // An impression before `initialize` has succeeded is dropped.
  void logAdImpression(std::string_view adUnitId, std::string_view adFormat,
                       std::string_view adNetworkName, double revenue,
                       std::string_view adPlatform = "AppLovin", std::string_view currency = "USD");

 private:
  bool isInitialized = false;
};
