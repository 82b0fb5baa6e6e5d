/*
 * Judges one step at a time: a blocked step changes nothing, while any other is checked against
 * the pattern and then for a way onward.
 */
#include "stages/life/ChickenWalk.h"

#include <algorithm>

namespace {

constexpr int HEN = 1;
constexpr int EGG = 2;
constexpr std::array PATTERN{HEN, EGG, EGG};

const Grid<int> CHICKEN_EGG_ARR{{HEN, HEN, EGG, EGG, HEN, EGG},  //
                                {EGG, EGG, EGG, HEN, EGG, EGG},  //
                                {EGG, EGG, HEN, EGG, EGG, HEN},  //
                                {HEN, EGG, EGG, EGG, EGG, HEN},  //
                                {EGG, HEN, EGG, HEN, EGG, EGG},  //
                                {EGG, HEN, EGG, EGG, HEN, EGG}};

}  // namespace

ChickenWalk::Step ChickenWalk::step(Direction direction) {
  const Cell target = locationPos.moved(direction);
  if (!checkIfItCanBeMoved(target)) return Step::Blocked;

  if (comesNext(target)) {
    locationPos = target;
    marks_[target] = PANEL_SUCCESS;
    // Reaching the goal early is no arrival, and the count must rise before isDeadEnd asks what
    // comes next.
    if (++visited == VERTICAL_LENGTH * SIDE_LENGTH && target == goalPos) return Step::Arrived;
    if (!isDeadEnd()) return Step::Walked;
  }
  marks_[target] = PANEL_ERROR;
  return Step::Failed;
}

bool ChickenWalk::checkIfItCanBeMoved(Cell cell) const {
  return marks_.has(cell) && marks_[cell] == PANEL_HIDE;
}

bool ChickenWalk::comesNext(Cell cell) const {
  // The starting hen counts as visited, so index 1 asks for an egg first, and after three cells
  // index 0 asks for a hen again.
  return CHICKEN_EGG_ARR[cell] == PATTERN[static_cast<std::size_t>(visited) % PATTERN.size()];
}

bool ChickenWalk::isDeadEnd() const {
  return std::ranges::none_of(ALL_DIRECTIONS, [this](Direction direction) {
    const Cell next = locationPos.moved(direction);
    return checkIfItCanBeMoved(next) && comesNext(next);
  });
}
