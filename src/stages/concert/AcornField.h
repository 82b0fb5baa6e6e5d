#pragma once

#include <optional>

#include "stages/Grid.h"

// A squirrel among acorns. It pushes one brown acorn at a time, and wants the golden one.
class AcornField {
 public:
  // Brown acorn n is the code n.
  static constexpr int PANEL_OPENINGS = 0;
  static constexpr int PANEL_BROWN_ACORN_1 = 1;
  static constexpr int PANEL_BROWN_ACORN_9 = 9;
  static constexpr int PANEL_GOLDEN_ACORN = 10;
  static constexpr int PANEL_START_POS = 100;
  static constexpr int PANEL_WALL = 101;

  struct Step {
    std::optional<int> pushedAcorn;  // It now lies one cell beyond the squirrel.
  };

  explicit AcornField(Grid<int> codes);

  // Walks the squirrel one cell, if it can go there.
  std::optional<Step> panelCheck(Direction direction);

  Cell squirrel() const { return currentLocationPos; }
  // Throws std::invalid_argument for a code that is not on the field.
  Cell cellOf(int code) const;
  bool isSolved() const { return PANEL_NO_VEC[currentLocationPos] == PANEL_GOLDEN_ACORN; }

 private:
  // Beyond the edge all is wall.
  int codeAt(Cell cell) const { return PANEL_NO_VEC.has(cell) ? PANEL_NO_VEC[cell] : PANEL_WALL; }

  Grid<int> PANEL_NO_VEC;  // What lies on the ground, without the squirrel.
  Cell currentLocationPos;
};
