/*
 * Looks up, makes and judges peg jumps on a grid of holes; asking about a jump and making it share
 * one lookup, so the two cannot disagree.
 */
#include "stages/ocean/PegBoard.h"

#include <algorithm>

std::optional<Cell> PegBoard::jumpedPeg(Cell from, Cell to) const {
  if (at(from) != Hole::Peg || at(to) != Hole::Empty) return std::nullopt;
  // From {3, 1} to {3, 3} one direction fits, and {3, 2} must hold a peg.
  for (Direction direction : ALL_DIRECTIONS) {
    const Cell between = from.moved(direction);
    if (from.moved(direction, 2) == to && at(between) == Hole::Peg) return between;
  }
  return std::nullopt;
}

bool PegBoard::jump(Cell from, Cell to) {
  const auto between = jumpedPeg(from, to);
  if (!between) return false;
  holes[from] = holes[*between] = Hole::Empty;
  holes[to] = Hole::Peg;
  return true;
}

bool PegBoard::hasOnlyPegAt(Cell cell) const {
  return std::ranges::all_of(
      holes.cells(), [&](Cell each) { return (holes[each] == Hole::Peg) == (each == cell); });
}
