#include "stages/families/FlickSlideBox.h"

namespace {

// Bottles in a tub of ice, each of which slides only along its length. Bottle 1 must reach the
// opener at the end of its row.
class BOX_STORE_RAMUNE final : public FlickSlideBox {
 public:
  BOX_STORE_RAMUNE()
      : FlickSlideBox({.piece = "_bottle{}MC",
                       .referencePoint = {-200, -165},
                       .cellSize = 80,
                       .start = {{2, 4, 0, 9, 9, 9},
                                 {2, 4, 0, 3, 0, 6},
                                 {1, 1, 0, 3, 0, 6},
                                 {0, 11, 11, 11, 0, 6},
                                 {0, 0, 5, 10, 10, 10},
                                 {7, 7, 5, 0, 8, 8}}}) {}

 private:
  std::optional<Direction> flickDirection(int piece, rt::Point offset) const override {
    const rt::MovieClip& bottle = PANEL_ARR[piece];
    if (bottle.width() > bottle.height()) offset.y = 0;
    if (bottle.height() > bottle.width()) offset.x = 0;
    return FlickSlideBox::flickDirection(piece, offset);
  }

  bool isSolved() const override { return board.firstCellOf(1) == Cell{3, 5}; }
};

const rt::ClipClass<BOX_STORE_RAMUNE> boxClass;

}  // namespace
