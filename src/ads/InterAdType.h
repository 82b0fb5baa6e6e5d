#pragma once

#include <string_view>

// Why an interstitial is shown.
struct InterAdType {
  static constexpr std::string_view HOUCHI = "Houchi";  // The player has been idle.
  static constexpr std::string_view CHUDAN = "Chudan";  // The app has come back to the front.
  static constexpr std::string_view SCENE_CHANGE = "SceneChange";
  static constexpr std::string_view ANY = "Any";
};
