#pragma once

#include "stages/Grid.h"

// A walk across a yard of chickens and eggs, in the order chicken, egg, egg. It starts at the top
// left, and has to visit every cell once and end at the top right.
class ChickenWalk {
 public:
  static constexpr int VERTICAL_LENGTH = 6;
  static constexpr int SIDE_LENGTH = 6;

  // A cell's mark, which is also the number of its picture.
  static constexpr int PANEL_HIDE = 0;
  static constexpr int PANEL_SUCCESS = 1;
  static constexpr int PANEL_ERROR = 2;

  enum class Step { Blocked, Walked, Failed, Arrived };

  ChickenWalk() { marks_[locationPos] = PANEL_SUCCESS; }

  // The fence and the cells already visited block a step. A cell of the wrong kind and a dead end
  // fail the walk, and take the error mark.
  Step step(Direction direction);
  const Grid<int>& marks() const { return marks_; }

 private:
  static constexpr Cell goalPos{1, SIDE_LENGTH};

  bool checkIfItCanBeMoved(Cell cell) const;
  bool comesNext(Cell cell) const;
  bool isDeadEnd() const;

  Grid<int> marks_ = Grid<int>::filled(VERTICAL_LENGTH, SIDE_LENGTH, PANEL_HIDE);
  Cell locationPos{1, 1};
  int visited = 1;
};
