#pragma once

#include <string>
#include <string_view>

// Turns what a player has earned us, in US dollars, into the two values of iOS's postback.
class MyTenjinConversionMap {
 public:
  static constexpr std::string_view AD_ONLY = "AD_ONLY";
  static constexpr std::string_view AD_IAP = "AD_IAP";

  MyTenjinConversionMap() = delete;

  // Chooses the tables. Any type but AD_IAP counts as AD_ONLY.
  static void sendLogAdType(std::string_view adType) { _adType = adType; }

  // From 1 to 63, or 0 for a negative value.
  static int ConvertLtvToConversionValue(double ltv);
  // "low", "medium" or "high".
  static std::string_view ConvertLtvToCoarseValue(double ltv);

 private:
  inline static std::string _adType{AD_ONLY};
};
