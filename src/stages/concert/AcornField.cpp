/*
 * Moves a squirrel over a board of codes. Its place is kept apart from the codes, so the start
 * code is looked up once and then cleared to open ground.
 */
#include "stages/concert/AcornField.h"

AcornField::AcornField(Grid<int> codes)
    : PANEL_NO_VEC(std::move(codes)), currentLocationPos(cellOf(PANEL_START_POS)) {
  PANEL_NO_VEC[currentLocationPos] = PANEL_OPENINGS;
}

std::optional<AcornField::Step> AcornField::panelCheck(Direction direction) {
  const Cell target = currentLocationPos.moved(direction);
  const int code = codeAt(target);
  if (code == PANEL_WALL) return std::nullopt;

  Step step;
  if (code >= PANEL_BROWN_ACORN_1 && code <= PANEL_BROWN_ACORN_9) {
    const Cell beyond = target.moved(direction);
    // The edge, a wall or any other acorn stops the push before anything has changed.
    if (codeAt(beyond) != PANEL_OPENINGS) return std::nullopt;
    std::swap(PANEL_NO_VEC[target], PANEL_NO_VEC[beyond]);
    step.pushedAcorn = code;
  }
  currentLocationPos = target;
  return step;
}

Cell AcornField::cellOf(int code) const {
  for (Cell cell : PANEL_NO_VEC.cells()) {
    if (PANEL_NO_VEC[cell] == code) return cell;
  }
  throw std::invalid_argument("no such piece on the acorn field");
}
