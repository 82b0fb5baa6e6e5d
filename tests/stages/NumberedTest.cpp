/*
 * Pins down how Numbered and Grid look up entries by number and by cell, and that both throw
 * outside their range.
 */
#include "stages/Numbered.h"

#include <gmock/gmock.h>

#include "stages/Grid.h"

namespace {

TEST(Numbered, CountsFromItsFirstNumberAndRefusesAnyOther) {
  // Numbers 2, 3 and 4 hold 20, 30 and 40, hence 2 + 20 = 22.
  const auto digits = Numbered<int>{20, 30, 40}.from(2);
  std::vector<int> seen;
  for (int no : digits.numbers()) seen.push_back(no + digits[no]);

  EXPECT_THAT(seen, testing::ElementsAre(22, 33, 44));
  EXPECT_THROW(digits[1], std::out_of_range);
  EXPECT_THROW(digits[5], std::out_of_range);
  for (int no : Numbered<int>().numbers()) ADD_FAILURE() << "an empty list has number " << no;
}

TEST(Grid, RunsRowByRowAndDoesNotWrapAtAnEdge) {
  const Grid<int> grid{{1, 2, 3}, {4, 5, 6}};

  for (Cell cell : grid.cells()) EXPECT_EQ(grid.cellOf(grid[cell]), cell);
  EXPECT_EQ((grid[Cell{1, 2}.moved(Direction::Down)]), 5);
  // Column 4 must throw, not run on to the 4 that starts row 2.
  EXPECT_THROW((grid[Cell{1, 3}.moved(Direction::Right)]), std::out_of_range);
  EXPECT_THROW((Grid<int>{{1, 2}, {3}}), std::invalid_argument);
}

}  // namespace
