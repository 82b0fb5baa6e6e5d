#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "stages/Grid.h"

// A sheet of squares with pots of paint on some. A drag leads one path out of each pot, a square at
// a time, and the patch of one paint round a pot has to be as large as the pot says.
class PaintSheet {
 public:
  static constexpr int BLANK = 0;

  struct Pot {
    Cell cell;
    int paint;
    int target;
  };
  enum class Outcome {
    Ignored,
    Opened,   // The first press on a pot.
    Rewound,  // A path now ends on this square, even if it did so before.
    Painted,
  };

  explicit PaintSheet(const std::vector<Pot>& pots);

  int paintAt(Cell cell) const;
  bool isPot(Cell cell) const;
  bool isSolved() const;

  // Takes up the path of a pot or of a painted square, from there.
  Outcome press(Cell cell);
  // Leads the path that was taken up onto a neighbour of its end, or back to its pot.
  Outcome dragOnto(Cell cell);
  void release() { dragged.reset(); }

 private:
  struct Path {
    Pot pot;
    std::vector<Cell> cells;  // In drawing order. The pot's own comes first, and is never removed.
    bool opened = false;
  };

  std::optional<std::size_t> pathAt(Cell cell) const;
  static void previousReset(Path& path, Cell end);
  int patchSize(const Pot& pot) const;

  std::vector<Path> paths;
  std::optional<std::size_t> dragged;
};
