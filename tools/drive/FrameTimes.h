#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace drive {

// Frame times counted in bins a thousandth apart, from a microsecond to a minute, so that the count
// takes the same memory however long the game runs. A percentile comes out within 0.05 % of the
// time at its rank among the frames sorted.
class FrameTimes {
 public:
  void add(double seconds) {
    ++counts_[binOf(seconds)];
    ++frames_;
    longest_ = std::max(longest_, seconds);
  }

  std::size_t frames() const { return frames_; }
  // 100 gives the longest time exactly.
  double percentileMs(double percent) const {
    const auto rank = static_cast<std::size_t>(percent / 100 * static_cast<double>(frames_ - 1));
    if (rank + 1 >= frames_) return 1000 * longest_;
    std::size_t passed = 0;
    for (std::size_t bin = 0; bin < BINS; ++bin) {
      passed += counts_[bin];
      if (passed > rank) return 1000 * std::min(SHORTEST * std::pow(RATIO, bin + 0.5), longest_);
    }
    return 1000 * longest_;
  }

 private:
  static constexpr double SHORTEST = 1e-6;
  static constexpr double RATIO = 1.001;
  static constexpr std::size_t BINS = 17'921;  // Up to a minute: 1.001 to that power is 6e7.

  static std::size_t binOf(double seconds) {
    const double steps = std::log(std::max(seconds, SHORTEST) / SHORTEST) / std::log(RATIO);
    return std::min(static_cast<std::size_t>(steps), BINS - 1);
  }

  std::vector<std::uint32_t> counts_ = std::vector<std::uint32_t>(BINS);
  std::size_t frames_ = 0;
  double longest_ = 0;
};

}  // namespace drive
