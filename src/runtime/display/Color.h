#pragma once

#include <cstdint>

namespace rt {

using Rgb = std::uint32_t;   // 0xRRGGBB
using Argb = std::uint32_t;  // 0xAARRGGBB

// Each channel becomes channel x multiplier + offset (0..255). Opacity is the object's alpha and
// is no part of this, so setting a colour transform never changes it.
struct ColorTransform {
  double redMultiplier = 1;
  double greenMultiplier = 1;
  double blueMultiplier = 1;
  double redOffset = 0;
  double greenOffset = 0;
  double blueOffset = 0;

  bool neutral() const { return *this == ColorTransform{}; }

  // `outer * inner` applies `inner` first.
  friend ColorTransform operator*(const ColorTransform& outer, const ColorTransform& inner) {
    return {outer.redMultiplier * inner.redMultiplier,
            outer.greenMultiplier * inner.greenMultiplier,
            outer.blueMultiplier * inner.blueMultiplier,
            outer.redMultiplier * inner.redOffset + outer.redOffset,
            outer.greenMultiplier * inner.greenOffset + outer.greenOffset,
            outer.blueMultiplier * inner.blueOffset + outer.blueOffset};
  }
  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace rt
