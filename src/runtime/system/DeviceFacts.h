#pragma once

#include <string>

#include "runtime/core/Geometry.h"

namespace rt {

enum class Platform { Desktop, Ios, Android };

// What the device says of itself. Sizes are in device pixels.
struct DeviceFacts {
  std::string os;            // "Windows 10", "iPhone OS 17.5 iPhone14,7", "iPadOS 17.5 iPad13,18".
  std::string manufacturer;  // Holds "Windows", "iOS" or "Android".
  std::string language = "ja";
  int screenWidth = 0;  // Also the stage's full-screen size.
  int screenHeight = 0;
  double dpi = 0;
  Rect safeArea;

  // A typical device of that platform with that screen. Every desktop answers as Windows.
  static DeviceFacts typical(Platform platform, int screenWidth, int screenHeight);
};

}  // namespace rt
