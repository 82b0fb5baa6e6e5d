#pragma once

#include <cstdint>
#include <string_view>

// Random numbers from the runtime's generator, which a test can seed.
class Random {
 public:
  static constexpr std::string_view VERSION = "1.0.2";

  Random() = delete;

  // Both ends included.
  static int range(int min, int max);
  static std::uint32_t rangeUint(std::uint32_t min, std::uint32_t max);
  // From `min` upwards, over the distance between the two.
  static double rangeNumber(double min, double max);
};
