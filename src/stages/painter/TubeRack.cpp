/*
 * Moves balls between slots in two touches, a lift and a setting down. The ball stays in its slot
 * in paints while held, and catchPanelIdx marks it.
 */
#include "stages/painter/TubeRack.h"

int TubeRack::lookOf(int slot) const {
  if (slot == catchPanelIdx) return paints[slot] + SELECTED;
  return isDestination(slot) ? PANEL_DESTINATION : paints[slot];
}

bool TubeRack::touch(int slot) {
  if (!catchPanelIdx) {
    if (!canLift(slot)) return false;
    catchPanelIdx = slot;
    return true;
  }
  if (slot != catchPanelIdx && !isDestination(slot)) return false;
  // Putting a ball back where it was swaps the slot with itself.
  std::swap(paints[slot], paints[*catchPanelIdx]);
  catchPanelIdx.reset();
  return true;
}

bool TubeRack::isSorted() const {
  for (int slot = 1; slot <= TUBE_SLOTS; ++slot) {
    // A held ball looks different from its paint, so the rack is not sorted until it is down.
    if (lookOf(slot) != tubeOf(slot)) return false;
  }
  return true;
}

bool TubeRack::shareTube(int one, int other) {
  const auto inTube = [](int slot) { return slot >= 1 && slot <= TUBE_SLOTS; };
  return inTube(one) && inTube(other) && tubeOf(one) == tubeOf(other);
}

bool TubeRack::canLift(int slot) const {
  const bool covered = shareTube(slot, slot + 1) && paints[slot + 1] != PANEL_HIDE;
  return paints[slot] != PANEL_HIDE && !covered;
}

bool TubeRack::isDestination(int slot) const {
  if (!catchPanelIdx || paints[slot] != PANEL_HIDE || shareTube(*catchPanelIdx, slot)) return false;
  // An empty slot right below in the same tube would leave the ball hanging.
  const bool inMidAir = shareTube(slot - 1, slot) && paints[slot - 1] == PANEL_HIDE;
  return !inMidAir;
}
