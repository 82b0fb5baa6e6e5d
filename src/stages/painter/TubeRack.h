#pragma once

#include <optional>

#include "stages/Numbered.h"

// Balls of four paints in four tubes, with a stock of two places to park them in. Slots are
// numbered tube by tube from the bottom up, and the stock's come last.
class TubeRack {
 public:
  static constexpr int HANOI_PANEL_MAX = 3;  // The slots of a tube.
  static constexpr int TUBE_SLOTS = 4 * HANOI_PANEL_MAX;

  // What a slot shows, other than a paint from 1 to 4.
  static constexpr int PANEL_HIDE = 0;
  static constexpr int SELECTED = 10;  // Added to the paint of the lifted ball.
  static constexpr int PANEL_DESTINATION = 100;

  explicit TubeRack(Numbered<int> start) : paints(std::move(start)) {}

  int lookOf(int slot) const;
  bool isHolding() const { return catchPanelIdx.has_value(); }
  // Lifts a ball, puts it back or drops it, and answers whether it did any of these.
  bool touch(int slot);
  // Whether every ball rests in the tube that has its paint's number.
  bool isSorted() const;

 private:
  static int tubeOf(int slot) { return (slot - 1) / HANOI_PANEL_MAX + 1; }
  static bool shareTube(int one, int other);

  bool canLift(int slot) const;
  bool isDestination(int slot) const;

  Numbered<int> paints;
  std::optional<int> catchPanelIdx;  // The slot of the lifted ball.
};
