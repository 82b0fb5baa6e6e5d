#pragma once

#include "stages/Grid.h"

// Two balls in a fenced maze of 6 x 6 cells, which roll together as far as they can. A new maze has
// them on their start cells.
struct BallMaze {
  void roll(Direction direction);
  bool isSolved() const { return red == Cell{6, 6} && yellow == Cell{1, 1}; }

  bool operator==(const BallMaze&) const = default;

  Cell red{1, 6};
  Cell yellow{6, 1};
};
