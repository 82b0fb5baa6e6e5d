/*
 * Makes up the facts of a plausible device from a platform and a screen size.
 */
#include "runtime/system/DeviceFacts.h"

namespace rt {

DeviceFacts DeviceFacts::typical(Platform platform, int screenWidth, int screenHeight) {
  const auto device = [&](const char* os, const char* manufacturer, double dpi, double topInset,
                          double bottomInset) {
    return DeviceFacts{
        .os = os,
        .manufacturer = manufacturer,
        .screenWidth = screenWidth,
        .screenHeight = screenHeight,
        .dpi = dpi,
        .safeArea = Rect::fromEdges(0, topInset, screenWidth, screenHeight - bottomInset)};
  };
  // Height over width, as a fraction because whole numbers would turn 1.78 into 1. On iOS, 750 by
  // 1334 gives 1.78 and a phone without insets, and 1170 by 2532 gives 2.16 and one with them.
  const double tallness = static_cast<double>(screenHeight) / screenWidth;

  if (platform == Platform::Desktop) return device("Windows 10", "Tavilune Windows", 96, 0, 0);
  if (platform == Platform::Android) {
    return device("Linux 5.10", "Android Linux", 420, tallness > 2 ? 96 : 0, 0);
  }
  if (tallness < 1.6) return device("iPadOS 17.5 iPad13,18", "Tavilune iOS", 264, 0, 40);
  if (tallness < 2) return device("iPhone OS 17.5 iPhone14,6", "Tavilune iOS", 326, 0, 0);
  return device("iPhone OS 17.5 iPhone14,7", "Tavilune iOS", 460, 141, 102);
}

}  // namespace rt
