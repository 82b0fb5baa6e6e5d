#pragma once

#include <vector>

#include "stages/Grid.h"

// The way that the lantern's fire takes across the pumpkin patch, worked out at once. Each piece
// that it reaches passes it on to the cells of its own pattern.
class ChainReaction {
 public:
  // What a cell holds. Each piece exists once.
  static constexpr int PANEL_NONE = 0;
  static constexpr int PANEL_COFFIN = 1;
  static constexpr int PANEL_BAT_SIDE = 2;
  static constexpr int PANEL_BAT_VERTICAL = 3;
  static constexpr int PANEL_SPIDER_VERTICAL = 4;
  static constexpr int PANEL_SPIDER_SIDE = 5;
  static constexpr int PANEL_COFFIN_WITCH = 6;
  static constexpr int PANEL_PUMPKIN = 100;
  static constexpr int PANEL_START = 101;

  static bool isPiece(int content) {
    return content >= PANEL_COFFIN && content <= PANEL_COFFIN_WITCH;
  }

  // The start cell is step 1.
  ChainReaction(const Grid<int>& board, Cell start);

  int lastStep() const { return PANEL_DISP_ORDER_ARR.last(); }
  // The cells of a step in the order reached. There are none after the last step.
  std::vector<Cell> cellsAt(int step) const;
  bool reaches(Cell cell) const { return reached[cell]; }

 private:
  // The search goes depth first, so a cell keeps the step of the first way to it, which need not
  // be the shortest.
  void startChainPanel(const Grid<int>& board, Cell cell, int step);

  Grid<bool> reached;
  Numbered<std::vector<Cell>> PANEL_DISP_ORDER_ARR;
};
