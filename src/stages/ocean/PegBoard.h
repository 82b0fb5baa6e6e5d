#pragma once

#include <optional>

#include "stages/Grid.h"

// Peg solitaire. A peg jumps over its neighbour into the empty hole beyond, and so removes it.
class PegBoard {
 public:
  enum class Hole { None, Empty, Peg };

  explicit PegBoard(Grid<Hole> layout) : holes(std::move(layout)) {}

  Hole at(Cell cell) const { return holes.has(cell) ? holes[cell] : Hole::None; }
  bool canJump(Cell from, Cell to) const { return jumpedPeg(from, to).has_value(); }
  // Answers false, and changes nothing, for a jump that the rules do not allow.
  bool jump(Cell from, Cell to);
  bool hasOnlyPegAt(Cell cell) const;

 private:
  std::optional<Cell> jumpedPeg(Cell from, Cell to) const;

  Grid<Hole> holes;
};
