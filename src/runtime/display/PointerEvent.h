#pragma once

#include <functional>

#include "runtime/core/Geometry.h"
#include "runtime/core/Ref.h"

namespace rt {

class DisplayObject;

struct PointerEvent {
  // Roll-over and roll-out go to one object; the others go to the target and then to each ancestor.
  enum class Type { Down, Up, Move, Click, RollOver, RollOut };

  Type type = Type::Down;
  Ref<DisplayObject> target;
  Point stage;  // The pointer in stage coordinates.
  Point local;  // The pointer in the target's own coordinates.

  // Moves the stage position along with the local one.
  void setLocal(Point position);
};

using PointerListener = std::function<void(const PointerEvent&)>;

}  // namespace rt
