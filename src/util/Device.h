#pragma once

#include <optional>
#include <string>
#include <string_view>

class DisplayInfo;

// What the app runs on, worked out once from the runtime's system and manufacturer texts.
class Device {
 public:
  static constexpr std::string_view VERSION = "1.1.0";
  static constexpr std::string_view OS_IOS = "ios";
  static constexpr std::string_view OS_ANDROID = "android";
  static constexpr std::string_view OS_WINDOWS = "windows";
  static constexpr std::string_view OS_OTHER = "other";

  Device() = delete;

  static std::string_view osName();
  static bool isIos() { return osName() == OS_IOS; }
  static bool isAndroid() { return osName() == OS_ANDROID; }
  // Every desktop build answers as this one.
  static bool isWindows() { return osName() == OS_WINDOWS; }
  static bool isIpad();
  // "-1" on any system but iOS and Windows; nothing when the system text is too short to hold it.
  static std::optional<std::string> osVersion();

  // One of IosHardware's model names; nothing off iOS.
  static std::optional<std::string_view> hardware();
  static bool hasNotch();
  static bool hasDynamicIsland();

  static DisplayInfo& display();

  // Writes every fact to the log.
  static void INFO();
};
