#pragma once

#include <optional>

#include "stages/Grid.h"

// A square of road that turns by quarters.
class RoadTile {
 public:
  // The comments describe each type as it is drawn, at angle 0.
  enum Type {
    PANEL_ONE_ROAD = 1,               // Top to bottom.
    PANEL_ONE_CURVED_ROAD = 2,        // Top to right.
    PANEL_TWO_CURVED_ROAD = 3,        // Top to right, and bottom to left.
    PANEL_CROSSROADS = 4,             // Straight over, both ways.
    PANEL_START = 10,                 // Leaves by the bottom.
    PANEL_GOAL = 11,                  // Open at the bottom.
    PANEL_WOLF_ONE_ROAD = 12,         // No way through.
    PANEL_WOLF_TWO_CURVED_ROAD = 13,  // Only bottom to left.
    PANEL_SHEEP_L_SHAPED = 20,        // Top to right.
  };

  explicit RoadTile(int type) : panelNo(type) {}

  static int getPanelNoStart() { return PANEL_START; }
  int getPanelNo() const { return panelNo; }
  bool getPanelIsSheep() const { return panelNo == PANEL_SHEEP_L_SHAPED; }
  int getPanelAngle() const { return panelAngle; }
  void angleAdditon() { panelAngle = panelAngle < ROTATION_MAX ? panelAngle + 1 : 0; }
  void resetAngle() { panelAngle = 0; }

  // Which way a walker who comes in travelling that way goes on, if the road does.
  std::optional<Direction> rootSearchTransform(Direction travel);
  // Whether the last such walker passed a sheep here, or came in by the goal's gate.
  bool getSheepFlg() const { return sheepFlg; }
  bool getGorlFlg() const { return gorlFlg; }
  // The side that was drawn at the bottom, where the start and the goal are open.
  Direction gateSide() const;

 private:
  static constexpr int ROTATION_MAX = 3;

  int panelNo;
  int panelAngle = 0;  // Quarter turns clockwise.
  bool sheepFlg = false;
  bool gorlFlg = false;
};

// A board of road tiles, solved when the road from the start passes every sheep and enters the
// goal by its gate.
class Meadow {
 public:
  explicit Meadow(const Grid<int>& types);

  RoadTile& operator[](Cell cell) { return tiles[cell]; }
  void resetAngles();
  bool clearCheck();

 private:
  Grid<RoadTile> tiles;
  Cell startPoint;
  int sheepMax = 0;
};
