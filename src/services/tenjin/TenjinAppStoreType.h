#pragma once

#include <string_view>

// The store that the app was installed from.
struct TenjinAppStoreType {
  static constexpr std::string_view UNSPECIFIED = "unspecified";
  static constexpr std::string_view GOOGLEPLAY = "googleplay";
  static constexpr std::string_view AMAZON = "amazon";
  static constexpr std::string_view OTHER = "other";
};
