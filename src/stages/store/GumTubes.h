#pragma once

#include <vector>

#include "stages/Numbered.h"

// Tubes of coloured balls. A ball leaves a tube at the bottom and enters another at the top.
class GumTubes {
 public:
  static constexpr int ROT_IN_MAX = 4;  // The places in a tube, of which place 1 is the lowest.
  static constexpr int EMPTY = 0;

  // Each tube's colours, from the bottom up.
  explicit GumTubes(Numbered<std::vector<int>> start) : tubes(std::move(start)) {}

  int count(int tube) const { return static_cast<int>(tubes[tube].size()); }
  int colourAt(int tube, int place) const;

  // A ball goes only into an empty tube, or onto its own colour where there is room.
  bool canMove(int from, int to) const;
  // Answers false, and moves nothing, where the ball may not go.
  bool move(int from, int to);
  // Whether every tube is either empty or full of one colour.
  bool isSorted() const;

 private:
  Numbered<std::vector<int>> tubes;
};
