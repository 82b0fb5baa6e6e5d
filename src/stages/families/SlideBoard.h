#pragma once

#include <optional>

#include "stages/Grid.h"

// Rigid pieces of any shape that slide as far as they can. A cell holds EMPTY, WALL or the number
// of the piece that covers it, and everything outside the grid is wall.
class SlideBoard {
 public:
  static constexpr int EMPTY = 0;
  static constexpr int WALL = 100;

  explicit SlideBoard(Grid<int> layout) : cells(std::move(layout)) {}

  int at(Cell cell) const { return cells.has(cell) ? cells[cell] : WALL; }
  // Pieces are numbered from 1 to this.
  int pieceCount() const;
  // The leftmost cell of the piece's top row.
  std::optional<Cell> firstCellOf(int piece) const;

  // Answers how many cells the piece has travelled, which is 0 if it is blocked.
  int slide(int piece, Direction direction);

  bool operator==(const SlideBoard&) const = default;

 private:
  std::vector<Cell> cellsOf(int piece) const;

  Grid<int> cells;
};
