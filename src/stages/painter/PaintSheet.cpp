/*
 * Keeps one path of squares for each pot and reads everything else from those paths: the paint of
 * a square, its owner and the size of a patch. press chooses the path to drag, and dragOnto then
 * lengthens it, cuts it back or takes squares from another. A square belongs to one path at most.
 */
#include "stages/painter/PaintSheet.h"

#include <algorithm>

namespace {

bool holds(const std::vector<Cell>& cells, Cell cell) {
  return std::ranges::find(cells, cell) != cells.end();
}

}  // namespace

PaintSheet::PaintSheet(const std::vector<Pot>& pots) {
  for (const Pot& pot : pots) paths.push_back({pot, {pot.cell}});
}

int PaintSheet::paintAt(Cell cell) const {
  const auto path = pathAt(cell);
  return path ? paths[*path].pot.paint : BLANK;
}

bool PaintSheet::isPot(Cell cell) const {
  return std::ranges::any_of(paths, [cell](const Path& path) { return path.pot.cell == cell; });
}

bool PaintSheet::isSolved() const {
  return std::ranges::all_of(
      paths, [this](const Path& path) { return patchSize(path.pot) == path.pot.target; });
}

PaintSheet::Outcome PaintSheet::press(Cell cell) {
  // A press on a blank square also clears the path that was held before.
  dragged = pathAt(cell);
  if (!dragged) return Outcome::Ignored;
  Path& path = paths[*dragged];
  previousReset(path, cell);
  return std::exchange(path.opened, true) ? Outcome::Rewound : Outcome::Opened;
}

PaintSheet::Outcome PaintSheet::dragOnto(Cell cell) {
  if (!dragged) return Outcome::Ignored;
  Path& path = paths[*dragged];
  const Cell end = path.cells.back();
  // The pot can be reached from any distance, which rewinds the whole path. Other squares must
  // adjoin the end.
  const bool backToPot = cell == path.pot.cell && cell != end;
  if (!backToPot && (isPot(cell) || !cell.isNextTo(end))) return Outcome::Ignored;

  if (const auto owner = pathAt(cell)) {
    previousReset(paths[*owner], cell);
    if (owner == dragged) return Outcome::Rewound;
    // The other path loses this square and all beyond it: one of A, B, C, D entered at C keeps A
    // and B. Its pot is safe from this, as pots were turned away above.
    paths[*owner].cells.pop_back();
  }
  path.cells.push_back(cell);
  return Outcome::Painted;
}

std::optional<std::size_t> PaintSheet::pathAt(Cell cell) const {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (holds(paths[i].cells, cell)) return i;
  }
  return std::nullopt;
}

void PaintSheet::previousReset(Path& path, Cell end) {
  while (path.cells.size() > 1 && path.cells.back() != end) path.cells.pop_back();
}

// Paths of one paint that touch run together into one patch.
int PaintSheet::patchSize(const Pot& pot) const {
  std::vector<Cell> patch{pot.cell};
  // The patch grows as it is walked, hence the index, which stays good when the vector
  // reallocates. Squares off the sheet are on no path and so count as BLANK.
  for (std::size_t i = 0; i < patch.size(); ++i) {
    for (Direction direction : ALL_DIRECTIONS) {
      const Cell next = patch[i].moved(direction);
      if (paintAt(next) == pot.paint && !holds(patch, next)) patch.push_back(next);
    }
  }
  return static_cast<int>(patch.size());
}
