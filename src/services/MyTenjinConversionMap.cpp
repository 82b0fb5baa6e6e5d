/*
 * Maps a revenue total to a fine and a coarse step by looking it up in fixed tables. The type last
 * given to sendLogAdType() is shared by the whole program and picks the tables for both lookups.
 */
#include "services/MyTenjinConversionMap.h"

#include <algorithm>
#include <array>

namespace {

// The least revenue of each conversion value from 1 to 63. They are written out, because a sum of
// steps would miss some of them by a rounding error.
using Minima = std::array<double, 63>;

// clang-format off
constexpr Minima SkanConversionValueMapAdOnly = {
    0,    0.02, 0.04, 0.06, 0.08, 0.1, 0.11, 0.12, 0.13, 0.14,
    0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22, 0.23, 0.24,
    0.25, 0.26, 0.27, 0.28, 0.29, 0.3, 0.31, 0.32, 0.33, 0.34,
    0.35, 0.36, 0.37, 0.38, 0.39, 0.4, 0.41, 0.42, 0.43, 0.44,
    0.45, 0.46, 0.47, 0.48, 0.49, 0.5, 0.52, 0.54, 0.56, 0.58,
    0.6,  0.62, 0.64, 0.66, 0.68, 0.7, 0.73, 0.76, 0.79, 0.82,
    0.85, 0.9,  0.95};
constexpr Minima SkanConversionValueMapAdIap = {
    0,    0.04, 0.08, 0.12, 0.16, 0.2, 0.24, 0.28, 0.32, 0.36,
    0.4,  0.44, 0.48, 0.52, 0.56, 0.6, 0.64, 0.68, 0.72, 0.76,
    0.8,  0.84, 0.88, 0.92, 0.96, 1,   1.05, 1.1,  1.15, 1.2,
    1.25, 1.3,  1.35, 1.4,  1.45, 1.5, 1.55, 1.6,  1.65, 1.7,
    1.75, 1.8,  1.85, 1.9,  1.95, 2,   2.1,  2.2,  2.3,  2.4,
    2.5,  2.6,  2.7,  2.8,  2.9,  3,   4,    5,    7.5,  10,
    12.5, 15,   17.5};
// clang-format on
static_assert(std::ranges::is_sorted(SkanConversionValueMapAdOnly));
// The binary search in ConvertLtvToConversionValue() needs ascending minima.
static_assert(std::ranges::is_sorted(SkanConversionValueMapAdIap));

struct CoarseRow {
  double min;
  std::string_view cv;
};

// Rows have to ascend, because the last one reached wins. Both tables need the same number of
// rows, or the conditional in the loop would not compile.
constexpr CoarseRow SkanCoarseValueMapAdOnly[] = {{0.2, "low"}, {0.3, "medium"}, {0.7, "high"}};
constexpr CoarseRow SkanCoarseValueMapAdIap[] = {{0.5, "low"}, {1, "medium"}, {2, "high"}};

}  // namespace

// Counts the minima that are not above ltv. For 0.1 that is 6 with AD_ONLY and 3 with AD_IAP.
int MyTenjinConversionMap::ConvertLtvToConversionValue(double ltv) {
  const Minima& minima =
      _adType == AD_IAP ? SkanConversionValueMapAdIap : SkanConversionValueMapAdOnly;
  return static_cast<int>(std::ranges::upper_bound(minima, ltv) - minima.begin());
}

// For 1.5 with AD_IAP the rows at 0.5 and 1 are reached but not the one at 2, which gives
// "medium". Revenue below the first row is "low" as well.
std::string_view MyTenjinConversionMap::ConvertLtvToCoarseValue(double ltv) {
  std::string_view reached = "low";
  for (const auto& row : _adType == AD_IAP ? SkanCoarseValueMapAdIap : SkanCoarseValueMapAdOnly) {
    if (row.min <= ltv) reached = row.cv;
  }
  return reached;
}
