#pragma once

#include <functional>
#include <span>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/display/Color.h"

namespace rt {

// The premultiplied pixels of a drawn picture, row by row.
struct PixelRows {
  int width = 0;
  int height = 0;
  std::function<std::span<const Argb>(int y)> row;
};

// Disjoint rectangles that hold every painted pixel, in squares of 16, or nothing when they would
// take most of the picture. The picture's first pixel lies at `origin`.
std::vector<Rect> inkedParts(const PixelRows& picture, Point origin);

// An opaque rectangle round the middle of a large picture, such as the panel inside a frame, or
// nothing. It need not be the largest.
Rect opaqueCore(const PixelRows& picture, Point origin);

}  // namespace rt
