/*
 * Each tube is a vector with its lowest ball at the front, so a move takes the front of one and
 * appends it to the back of another.
 */
#include "stages/store/GumTubes.h"

#include <algorithm>

int GumTubes::colourAt(int tube, int place) const {
  return place <= count(tube) ? tubes[tube].at(static_cast<std::size_t>(place - 1)) : EMPTY;
}

bool GumTubes::canMove(int from, int to) const {
  if (from == to || tubes[from].empty()) return false;
  return tubes[to].empty() || (count(to) < ROT_IN_MAX && tubes[to].back() == tubes[from].front());
}

bool GumTubes::move(int from, int to) {
  if (!canMove(from, to)) return false;
  tubes[to].push_back(tubes[from].front());
  tubes[from].erase(tubes[from].begin());
  return true;
}

bool GumTubes::isSorted() const {
  for (const std::vector<int>& balls : tubes) {
    // Three balls of one colour give 3, not 4, and so are not sorted.
    if (!balls.empty() && std::ranges::count(balls, balls.front()) != ROT_IN_MAX) return false;
  }
  return true;
}
