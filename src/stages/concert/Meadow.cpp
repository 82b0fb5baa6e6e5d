/*
 * Follows the road across a board of tiles to tell whether it is solved. The walk leaves the start
 * by its open side and hands each tile the direction of travel; the tile answers with the
 * direction to go on in, or with nothing where its road ends, and sets its sheep and goal flags.
 * The walk reads those flags straight after the call, since the next call on that tile overwrites
 * them.
 */
#include "stages/concert/Meadow.h"

#include <algorithm>

namespace {

using enum Direction;

Direction turned(Direction direction, int quarters) {
  constexpr std::array CLOCKWISE{Up, Right, Down, Left};
  // Left turned by 3 quarters is index 3 + 3 = 6, and 6 % 4 = 2 gives Down.
  const auto from = std::ranges::find(CLOCKWISE, direction) - CLOCKWISE.begin();
  return CLOCKWISE[static_cast<std::size_t>(from + quarters) % CLOCKWISE.size()];
}

Direction opposite(Direction direction) { return turned(direction, 2); }

// The pairs of sides that a tile joins at angle 0.
std::vector<std::pair<Direction, Direction>> roadsOf(int type) {
  switch (type) {
    case RoadTile::PANEL_ONE_ROAD: return {{Up, Down}};
    case RoadTile::PANEL_ONE_CURVED_ROAD:
    case RoadTile::PANEL_SHEEP_L_SHAPED: return {{Up, Right}};
    case RoadTile::PANEL_TWO_CURVED_ROAD: return {{Up, Right}, {Down, Left}};
    case RoadTile::PANEL_CROSSROADS: return {{Up, Down}, {Left, Right}};
    case RoadTile::PANEL_WOLF_TWO_CURVED_ROAD: return {{Down, Left}};
    default: return {};
  }
}

}  // namespace

std::optional<Direction> RoadTile::rootSearchTransform(Direction travel) {
  // A walker travelling left comes in by the right side. On a curve turned once, Up and Right have
  // become Right and Down, so it goes on down.
  const Direction entry = opposite(travel);
  std::optional<Direction> onward;
  for (const auto& [one, other] : roadsOf(panelNo)) {
    if (entry == turned(one, panelAngle)) onward = turned(other, panelAngle);
    if (entry == turned(other, panelAngle)) onward = turned(one, panelAngle);
  }
  sheepFlg = onward && getPanelIsSheep();
  gorlFlg = panelNo == PANEL_GOAL && entry == gateSide();
  return onward;
}

Direction RoadTile::gateSide() const { return turned(Down, panelAngle); }

Meadow::Meadow(const Grid<int>& types)
    : tiles(Grid<RoadTile>::filled(types.rows(), types.columns(), RoadTile(0))) {
  for (Cell cell : types.cells()) {
    tiles[cell] = RoadTile(types[cell]);
    if (types[cell] == RoadTile::getPanelNoStart()) startPoint = cell;
    if (tiles[cell].getPanelIsSheep()) ++sheepMax;
  }
}

void Meadow::resetAngles() {
  for (RoadTile& tile : tiles) tile.resetAngle();
}

// No road forks and none leads through the start, so the walk cannot go round in a circle.
bool Meadow::clearCheck() {
  int sheepNum = 0;
  Direction travel = tiles[startPoint].gateSide();
  for (Cell cell = startPoint.moved(travel); tiles.has(cell); cell = cell.moved(travel)) {
    RoadTile& tile = tiles[cell];
    const auto onward = tile.rootSearchTransform(travel);
    // The goal joins no sides, so a win ends here too, told from a dead end by the flag.
    if (!onward) return tile.getGorlFlg() && sheepNum >= sheepMax;
    if (tile.getSheepFlg()) ++sheepNum;
    travel = *onward;
  }
  return false;
}
