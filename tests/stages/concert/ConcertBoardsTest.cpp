/*
 * Checks the rules of two CONCERT boards without a box or a running game. The acorn moves build on
 * one another in a single field, while each meadow is built afresh from tile types and turns.
 */
#include <gtest/gtest.h>

#include "stages/concert/AcornField.h"
#include "stages/concert/Meadow.h"

namespace {

using enum Direction;

TEST(AcornField, PushesOneAcornAndOnlyOntoOpenGround) {
  AcornField field({{10, 0, 0, 0},   //
                    {1, 101, 0, 0},  //
                    {100, 2, 0, 3}});
  EXPECT_FALSE(field.panelCheck(Up)) << "against the golden acorn";
  EXPECT_FALSE(field.panelCheck(Left)) << "off the field";

  // The squirrel starts at (3,1) and pushes acorn 2 from (3,2) to (3,3). That success changes the
  // field, so the next push meets acorn 3 at (3,4).
  EXPECT_EQ(field.panelCheck(Right).value().pushedAcorn, 2);
  EXPECT_EQ(field.cellOf(2), (Cell{3, 3}));
  EXPECT_FALSE(field.panelCheck(Right)) << "two in a row";
  EXPECT_FALSE(field.panelCheck(Up)) << "into a wall";
  EXPECT_EQ(field.squirrel(), (Cell{3, 2}));
}

// Walks a meadow whose tiles are each turned as often as `turns` says.
bool clears(const Grid<int>& types, const Grid<int>& turns) {
  Meadow meadow(types);
  for (Cell cell : turns.cells()) {
    for (int turn = 0; turn < turns[cell]; ++turn) meadow[cell].angleAdditon();
  }
  return meadow.clearCheck();
}

TEST(Meadow, NeedsEverySheepTheGateAndNoWolf) {
  const Grid<int> turns{{0, 0}, {0, 3}};
  EXPECT_TRUE(clears({{10, 11}, {20, 3}}, turns));
  // The same tiles as before, with one extra turn of the upper right one.
  EXPECT_FALSE(clears({{10, 11}, {20, 3}}, {{0, 1}, {0, 3}})) << "through the fence";
  EXPECT_FALSE(clears({{10, 11}, {20, 13}}, turns)) << "by the wolf's curve";
  EXPECT_TRUE(clears({{10, 11}, {20, 13}}, {{0, 0}, {0, 1}})) << "by the other one";
  EXPECT_FALSE(clears({{10, 12, 11}}, {{3, 1, 1}})) << "past the wolf on the straight";
  EXPECT_FALSE(clears({{10, 1, 11, 20}}, {{3, 1, 1, 0}})) << "with a sheep left behind";
  EXPECT_FALSE(clears({{10, 2}, {20, 2}}, {{0, 2}, {0, 3}})) << "back to the start";
}

}  // namespace
