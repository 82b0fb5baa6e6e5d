/*
 * Works out the whole course of the fire in the constructor, by a recursive search that files each
 * cell under the step at which it is reached.
 */
#include "stages/halloween/ChainReaction.h"

namespace {

// The fire runs along a ray one cell a step, over whatever lies there.
struct Ray {
  int down;
  int right;
  int length = 1;
};

std::vector<Ray> raysOf(int content) {
  switch (content) {
    case ChainReaction::PANEL_COFFIN: return {{-1, -1}, {-1, 0}, {-1, 1}};
    case ChainReaction::PANEL_START:
    case ChainReaction::PANEL_BAT_SIDE: return {{0, 1}, {0, -1}};
    case ChainReaction::PANEL_BAT_VERTICAL: return {{1, 0}, {-1, 0}};
    // Five cells upward, reached one step after another.
    case ChainReaction::PANEL_SPIDER_VERTICAL: return {{-1, 0, 5}};
    case ChainReaction::PANEL_SPIDER_SIDE: return {{0, -1, 5}};
    case ChainReaction::PANEL_COFFIN_WITCH: return {{-1, -1, 2}};
    default: return {};
  }
}

}  // namespace

ChainReaction::ChainReaction(const Grid<int>& board, Cell start)
    : reached(Grid<bool>::filled(board.rows(), board.columns(), false)) {
  startChainPanel(board, start, 1);
}

std::vector<Cell> ChainReaction::cellsAt(int step) const {
  return PANEL_DISP_ORDER_ARR.has(step) ? PANEL_DISP_ORDER_ARR[step] : std::vector<Cell>{};
}

void ChainReaction::startChainPanel(const Grid<int>& board, Cell cell, int step) {
  if (!board.has(cell) || reached[cell]) return;
  // Marked before the rays are followed, or two pieces that face each other would call back and
  // forth without end.
  reached[cell] = true;
  while (lastStep() < step) PANEL_DISP_ORDER_ARR.add({});
  // Steps can be skipped: if a ray from step 3 finds its first cell burnt, the next is filed under
  // step 5.
  PANEL_DISP_ORDER_ARR[step].push_back(cell);

  for (const Ray& ray : raysOf(board[cell])) {
    for (int far = 1; far <= ray.length; ++far) {
      startChainPanel(board, {cell.row + far * ray.down, cell.column + far * ray.right},
                      step + far);
    }
  }
}
