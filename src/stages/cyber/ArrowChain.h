#pragma once

#include <optional>
#include <utility>

#include "stages/Grid.h"

// Cells that are lit one after another, each pointing to the only one that may follow it. A chain
// may start anywhere, and ends when it points to a cell that is lit already.
class ArrowChain {
 public:
  struct Arrow {
    Direction direction;
    int movement;  // In cells. No arrow points off the board.
  };
  enum class Outcome { Ignored, Lit, Failed, Complete };

  explicit ArrowChain(Grid<Arrow> board) : arrows(std::move(board)) {}

  Outcome touch(Cell cell) {
    if (nextTouchPlansPoint && cell != *nextTouchPlansPoint) return Outcome::Ignored;
    lit[cell] = true;
    nextTouchPlansPoint = cell.moved(arrows[cell].direction, arrows[cell].movement);
    if (!lit[*nextTouchPlansPoint]) return Outcome::Lit;
    for (bool isLit : lit) {
      if (!isLit) return Outcome::Failed;
    }
    return Outcome::Complete;
  }

  void clear() {
    for (bool& isLit : lit) isLit = false;
    nextTouchPlansPoint.reset();
  }

 private:
  Grid<Arrow> arrows;
  Grid<bool> lit = Grid<bool>::filled(arrows.rows(), arrows.columns(), false);
  std::optional<Cell> nextTouchPlansPoint;
};
