/*
 * Finds a piece by scanning the grid for its number, and slides it by trying one distance after
 * another until some cell of it is blocked.
 */
#include "stages/families/SlideBoard.h"

#include <algorithm>

int SlideBoard::pieceCount() const {
  int count = 0;
  for (int piece : cells) {
    // WALL is left out because its 100 would pass for the highest piece number.
    if (piece != WALL) count = std::max(count, piece);
  }
  return count;
}

std::vector<Cell> SlideBoard::cellsOf(int piece) const {
  std::vector<Cell> covered = cells.cells();
  std::erase_if(covered, [&](Cell cell) { return cells[cell] != piece; });
  return covered;
}

std::optional<Cell> SlideBoard::firstCellOf(int piece) const {
  const std::vector<Cell> covered = cellsOf(piece);
  if (covered.empty()) return std::nullopt;
  return covered.front();
}

int SlideBoard::slide(int piece, Direction direction) {
  const std::vector<Cell> covered = cellsOf(piece);
  // A piece without cells would fit at every distance, and the search below would never end.
  if (piece == EMPTY || piece == WALL || covered.empty()) return 0;

  // Lifted off the board, the piece cannot stand in its own way.
  for (Cell cell : covered) cells[cell] = EMPTY;
  const auto fitsAt = [&](int distance) {
    return std::ranges::all_of(
        covered, [&](Cell cell) { return at(cell.moved(direction, distance)) == EMPTY; });
  };
  // With two free cells ahead and a wall behind them, this stops at 2.
  int distance = 0;
  while (fitsAt(distance + 1)) ++distance;
  for (Cell cell : covered) cells[cell.moved(direction, distance)] = piece;
  return distance;
}
