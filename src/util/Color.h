/*
 * Names the basic colours and converts between packed 0xRRGGBB numbers, separate channels and text
 * codes. The text forms are left to Str, while the arithmetic is constexpr and can be used in
 * constants.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/Color.h"
#include "util/Str.h"

// The sixteen basic colours of HTML, and conversions between the ways to write a colour.
class Color {
 public:
  static constexpr std::string_view VERSION = "1.0.0";

  static constexpr rt::Rgb WHITE = 0xFFFFFF;
  static constexpr rt::Rgb OLIVE = 0x808000;
  static constexpr rt::Rgb YELLOW = 0xFFFF00;
  static constexpr rt::Rgb FUCHSIA = 0xFF00FF;
  static constexpr rt::Rgb SILVER = 0xC0C0C0;
  static constexpr rt::Rgb AQUA = 0x00FFFF;
  static constexpr rt::Rgb LIME = 0x00FF00;
  static constexpr rt::Rgb RED = 0xFF0000;
  static constexpr rt::Rgb GRAY = 0x808080;
  static constexpr rt::Rgb BLUE = 0x0000FF;
  static constexpr rt::Rgb GREEN = 0x008000;
  static constexpr rt::Rgb PURPLE = 0x800080;
  static constexpr rt::Rgb BLACK = 0x000000;
  static constexpr rt::Rgb NAVY = 0x000080;
  static constexpr rt::Rgb TEAL = 0x008080;
  static constexpr rt::Rgb MAROON = 0x800000;

  struct Channels {
    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;

    friend bool operator==(Channels, Channels) = default;
  };

  Color() = delete;

  // Each channel must lie in 0 to 255, since nothing is masked and a larger value would spill into
  // its neighbour. 255, 0, 255 gives 0xFF00FF.
  static constexpr rt::Rgb RGBToHex(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r << 16 | g << 8 | b;
  }
  // The masks drop anything above the low 24 bits. 0x808000 gives 128, 128, 0.
  static constexpr Channels HexToRGB(rt::Rgb hex) {
    return {hex >> 16 & 0xFF, hex >> 8 & 0xFF, hex & 0xFF};
  }
  static rt::Rgb CodeToHex(std::string_view code) { return Str::colorToUint(code); }
  static std::string HexToCode(rt::Rgb hex) { return Str::uintToColor(hex); }

  // Blends what is drawn towards a colour: 0 leaves it as it is, and 1 paints it over.
  static constexpr rt::ColorTransform tint(rt::Rgb color, double share) {
    const auto [r, g, b] = HexToRGB(color);
    // With RED and a share of 0.25, the factors are 0.75 and the red offset is 63.75, so a red of
    // 200 becomes 213.75.
    return {1 - share, 1 - share, 1 - share, r * share, g * share, b * share};
  }
};
