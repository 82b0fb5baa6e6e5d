#pragma once

#include <optional>

#include "runtime/core/Geometry.h"
#include "stages/Grid.h"

// The way that a finger has gone, once it is more than `length` from its press. Sideways comes
// first.
inline std::optional<Direction> directionOf(rt::Point offset, double length) {
  if (offset.x > length) return Direction::Right;
  if (offset.x < -length) return Direction::Left;
  if (offset.y > length) return Direction::Down;
  if (offset.y < -length) return Direction::Up;
  return std::nullopt;
}
