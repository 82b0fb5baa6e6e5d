/*
 * Reads a finished picture's pixels row by row to find where it has paint and where it is opaque.
 * One function gathers painted squares into rectangles, the other grows a rectangle from the
 * middle, and they share no state. Both answer in the coordinates of `origin`, and an empty answer
 * need not mean a blank picture.
 */
#include "runtime/render/Ink.h"

#include <algorithm>
#include <iterator>

namespace rt {
namespace {

// Squares of this side are checked for paint, and the parts are listed when at most this share
// of them has any.
constexpr int INK_TILE = 16;
constexpr double INKED_WORTH_LISTING = 0.75;

}  // namespace

std::vector<Rect> inkedParts(const PixelRows& picture, Point origin) {
  const int width = picture.width;
  const int height = picture.height;
  const int columns = (width + INK_TILE - 1) / INK_TILE;
  const int rows = (height + INK_TILE - 1) / INK_TILE;
  // A picture without pixels has no squares and ends here too; one of 40 by 16 has three.
  if (columns * rows < 4) return {};
  std::vector<Rect> parts;
  std::vector<char> inked(columns);
  int inkedTiles = 0;
  std::vector<std::size_t> above;  // The parts that reach the row above.
  std::vector<std::size_t> reaching;
  for (int row = 0; row < rows; ++row) {
    const int top = row * INK_TILE;
    const int bottom = std::min(height, top + INK_TILE);
    std::ranges::fill(inked, 0);
    for (int y = top; y < bottom; ++y) {
      const auto pixels = picture.row(y);
      for (int column = 0; column < columns; ++column) {
        if (inked[column]) continue;
        const int left = column * INK_TILE;
        inked[column] = std::ranges::any_of(pixels.subspan(left, std::min(INK_TILE, width - left)),
                                            [](Argb p) { return p != 0; });
      }
    }
    reaching.clear();
    for (int column = 0; column < columns; ++column) {
      if (!inked[column]) continue;
      int end = column;
      while (end < columns && inked[end]) ++end;
      inkedTiles += end - column;
      const double left = origin.x + column * INK_TILE;
      // The last square may be cut short: at a width of 40, a run through the third ends at 40,
      // not 48.
      const double right = origin.x + std::min(width, end * INK_TILE);
      // A run just like one in the row above makes that part taller.
      const auto same = std::ranges::find_if(
          above, [&](std::size_t i) { return parts[i].x == left && parts[i].right() == right; });
      if (same != above.end()) {
        parts[*same].height = origin.y + bottom - parts[*same].y;
        reaching.push_back(*same);
      } else {
        reaching.push_back(parts.size());
        parts.push_back(Rect::fromEdges(left, origin.y + top, right, origin.y + bottom));
      }
      // The square at `end` is clear or past the edge, so the loop's step may skip it.
      column = end;
    }
    // Only parts that reach this row can grow in the next, so a clear row ends them all.
    std::swap(above, reaching);
  }
  // Of 16 squares, 12 with paint are still listed and 13 are not.
  if (inkedTiles > INKED_WORTH_LISTING * columns * rows) return {};
  return parts;
}

Rect opaqueCore(const PixelRows& picture, Point origin) {
  constexpr int SMALLEST_SIDE = 64;
  const int width = picture.width;
  const int height = picture.height;
  if (std::min(width, height) < SMALLEST_SIDE) return {};
  const auto opaque = [](Argb pixel) { return pixel >= 0xFF000000; };
  const int middle = height / 2;
  const auto row = picture.row(middle);
  // Without this the run could be empty, and every row would then pass as opaque.
  if (!opaque(row[width / 2])) return {};
  const auto right = std::find_if_not(row.begin() + width / 2, row.end(), opaque);
  // `base()` gives the pixel just right of the one that stopped the search, the run's first.
  const auto left =
      std::find_if_not(std::make_reverse_iterator(row.begin() + width / 2), row.rend(), opaque)
          .base();
  const auto first = static_cast<std::size_t>(left - row.begin());
  const auto count = static_cast<std::size_t>(right - left);
  const auto opaqueRow = [&](int y) {
    return std::ranges::all_of(picture.row(y).subspan(first, count), opaque);
  };
  int top = middle;
  while (top > 0 && opaqueRow(top - 1)) --top;
  int bottom = middle + 1;
  while (bottom < height && opaqueRow(bottom)) ++bottom;
  return Rect::fromEdges(origin.x + static_cast<double>(first), origin.y + top,
                         origin.x + static_cast<double>(first + count), origin.y + bottom);
}

}  // namespace rt
