/*
 * Gives the advertisement formats fixed string tags; the AppLovinMax adapter uses the two video
 * tags to remember which kind is playing.
 */
#pragma once

#include <string_view>

// The formats of advertisements.
struct AdType {
  static constexpr std::string_view FOOTER = "footer";
  static constexpr std::string_view RECTANGLE = "mrec";
  static constexpr std::string_view INTER_AD = "inter_ad";
  static constexpr std::string_view INTERSTITIAL_VIDEO = "interstitial_video";
  static constexpr std::string_view REWORDED_VIDEO = "rewarded_video";
};
