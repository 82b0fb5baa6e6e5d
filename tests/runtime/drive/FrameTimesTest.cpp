#include "drive/FrameTimes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Times spread as a game's are, with a few very long ones, against the same frames sorted.
TEST(FrameTimes, GivesEachPercentileWithinItsBinAndTheLongestExactly) {
  std::mt19937 random(7);
  std::lognormal_distribution<double> spread(-7, 1.5);
  drive::FrameTimes times;
  std::vector<double> sorted;
  for (int frame = 0; frame < 20'001; ++frame) {
    const double seconds = frame % 5000 == 0 ? 90.0 / (frame + 1) : spread(random);
    times.add(seconds);
    sorted.push_back(seconds);
  }
  std::ranges::sort(sorted);
  ASSERT_EQ(times.frames(), sorted.size());
  for (const double percent : {0.0, 1.0, 50.0, 90.0, 99.0, 99.9}) {
    const double exact = 1000 * sorted[static_cast<std::size_t>(percent / 100 * 20'000)];
    EXPECT_NEAR(times.percentileMs(percent), exact, exact * 0.0005) << percent << " %";
  }
  EXPECT_EQ(times.percentileMs(100), 1000 * sorted.back());
}

}  // namespace
