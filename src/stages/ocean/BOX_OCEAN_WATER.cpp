#include <algorithm>
#include <array>

#include "stages/families/FlickSlideBox.h"

namespace {

// Blocks of ice in a pool. The two that plug the wells have to come right down into it.
class BOX_OCEAN_WATER final : public FlickSlideBox {
 public:
  BOX_OCEAN_WATER()
      : FlickSlideBox({.referencePoint = {-200, -140},
                       .cellSize = 100,
                       .start = {{W, 1, W, 2, W},  //
                                 {W, 1, W, 2, W},
                                 {0, 3, 5, 5, 0},
                                 {0, 6, 6, 4, 0}}}) {}

 private:
  static constexpr int W = SlideBoard::WALL;
  static constexpr std::array<Cell, 4> WELL_CELLS{{{1, 2}, {2, 2}, {1, 4}, {2, 4}}};

  bool isSolved() const override {
    return std::ranges::all_of(WELL_CELLS,
                               [&](Cell cell) { return board.at(cell) == SlideBoard::EMPTY; });
  }
};

const rt::ClipClass<BOX_OCEAN_WATER> boxClass;

}  // namespace
