#include "stages/halloween/BallMaze.h"

#include <algorithm>

namespace {

constexpr int TATE_LINE_MAX = 6;
constexpr int YOKO_LINE_MAX = 6;

// The cells that have a wall along their lower edge, and those with one along their right edge.
constexpr Cell WALL_BELOW[] = {{3, 1}, {1, 2}, {5, 2}, {1, 3}, {4, 3}, {2, 4}, {3, 4},
                               {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}, {1, 6}, {2, 6}};
constexpr Cell WALL_RIGHT[] = {{1, 1}, {1, 4}, {2, 2}, {2, 4}, {3, 2}, {4, 1}, {5, 2}, {6, 3}};

bool isOnBoard(Cell cell) {
  return cell.row >= 1 && cell.row <= TATE_LINE_MAX && cell.column >= 1 &&
         cell.column <= YOKO_LINE_MAX;
}

// Whether a wall parts two neighbouring cells.
bool rootCheck(Cell from, Cell to) {
  const Cell upperLeft{std::min(from.row, to.row), std::min(from.column, to.column)};
  return from.column == to.column ? std::ranges::count(WALL_BELOW, upperLeft) > 0
                                  : std::ranges::count(WALL_RIGHT, upperLeft) > 0;
}

bool advance(Cell& ball, Cell other, Direction direction) {
  const Cell next = ball.moved(direction);
  if (!isOnBoard(next) || rootCheck(ball, next) || next == other) return false;
  ball = next;
  return true;
}

}  // namespace

void BallMaze::roll(Direction direction) {
  // A ball that the other holds up tries again once that one has moved on, so it does not matter
  // which of them is in front.
  while (advance(red, yellow, direction) || advance(yellow, red, direction)) {
  }
}
