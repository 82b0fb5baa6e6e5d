#include "util/Random.h"

#include <cmath>

#include "runtime/system/Clock.h"

namespace {

// In doubles, so that even the widest range does not overflow.
std::int64_t whole(double min, double max) {
  return static_cast<std::int64_t>(std::floor(rt::random() * (max - min + 1)) + min);
}

}  // namespace

int Random::range(int min, int max) { return static_cast<int>(whole(min, max)); }

std::uint32_t Random::rangeUint(std::uint32_t min, std::uint32_t max) {
  return static_cast<std::uint32_t>(whole(min, max));
}

double Random::rangeNumber(double min, double max) {
  return min + rt::random() * std::abs(max - min);
}
