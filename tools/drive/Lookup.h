#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Sprite.h"

// Questions about a display tree, for the driver.
namespace drive {

enum class Among { Shown, All };

// The object at or under `root` that a dotted name means: of several, the nearest to the root.
rt::DisplayObject* findByName(rt::Sprite& root, std::string_view name, Among among);

// Where a finger would aim for the object: the centre of its bounds, or, where that misses its
// shape, the nearest point well inside. Nothing for an object without a size.
std::optional<rt::Point> aimAt(const rt::DisplayObject& object);

std::string describeTree(const rt::DisplayObject& root);

// The text with its line breaks written as \n.
std::string onOneLine(std::string_view text);

}  // namespace drive
