#pragma once

#include <string>

#include "drive/GameStages.h"
#include "support/GameTest.h"

// A test that runs once for every row of the stage table:
//
//     INSTANTIATE_TEST_SUITE_P(, MyBoxTest, everyBox(), boxTag);
class EveryBoxTest : public GameTest, public testing::WithParamInterface<drive::Stage> {};

inline auto everyBox() { return testing::ValuesIn(drive::shippedStages()); }
inline std::string boxTag(const testing::TestParamInfo<drive::Stage>& info) {
  return info.param.tag();
}

namespace drive {
inline void PrintTo(const Stage& stage, std::ostream* out) { *out << "stage " << stage.no; }
}  // namespace drive
