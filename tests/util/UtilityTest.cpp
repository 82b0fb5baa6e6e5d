/*
 * Checks grid turning, digit counting, child sorting, bitmap slicing and the random helpers. The
 * value tests need no fixture, while the others run on CanvasTest, whose canvas holds the blocks
 * to sort or slice.
 */
#include "util/Utility.h"

#include <set>

#include "support/CanvasTest.h"

namespace {

using testing::ElementsAre;
using UtilityTest = CanvasTest;
using RandomTest = CanvasTest;

TEST(UtilityValuesTest, TurnsGrids) {
  const Utility::Grid grid{{1, 2, 3}, {4, 5, 6}};
  // A clockwise quarter turn: the first column, read upwards, becomes the first row. The reverse
  // turn starts with the last column, read downwards.
  EXPECT_EQ(Utility::around2dArray(grid), (Utility::Grid{{4, 1}, {5, 2}, {6, 3}}));
  EXPECT_EQ(Utility::around2dArrayReverse(grid), (Utility::Grid{{3, 6}, {2, 5}, {1, 4}}));
}

TEST(UtilityValuesTest, CountsAndGroupsDigits) {
  // Sign and fraction do not count. 1e15 - 1 is the hard case: its log10 rounds to 15 in a double,
  // so a count taken from the logarithm alone would give 16.
  const std::pair<double, unsigned> cases[] = {{0, 1},    {0.01, 1},      {-99.9, 2},
                                               {1000, 4}, {1e15 - 1, 15}, {1e15, 16}};
  for (const auto& [number, digits] : cases) EXPECT_EQ(Utility::getDigit(number), digits) << number;
  EXPECT_EQ(Utility::numberFormat_precise(-1234.5678), "-1,234.5678");
  EXPECT_EQ(Utility::numberFormat_precise(-0.5), "-0.5");
}

TEST_F(UtilityTest, SortsByHeightAroundChildrenThatAreNotListed) {
  auto* low = &block(*canvas, {}, {0, 30});
  auto* unlisted = &block(*canvas, {}, {0, 99});
  auto* middle = &block(*canvas, {}, {0, 20});
  auto* high = &block(*canvas, {}, {0, 10});
  Utility::sortY({middle, low, high}, *canvas);
  // The listed children share out the places they already held, 0, 2 and 3, by rising y. The
  // unlisted one keeps place 1 although its y is the largest.
  EXPECT_THAT(canvas->children(), ElementsAre(high, unlisted, middle, low));
}

TEST_F(UtilityTest, SlicesRowByRow) {
  // A 6 by 2 area in three columns and two rows gives pieces of 2 by 1. Index 2 ends the upper
  // row, exactly where the block lies; index 5 is below it and stays transparent.
  const auto pieces = Utility::mcSlicer(block(*canvas, {4, 0, 2, 1}), 6, 2, 3, 2);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces[2]->position(), (rt::Point{4, 0}));
  EXPECT_THAT(pieces[2]->bitmapData()->pixels(), ElementsAre(0xFFFF8000, 0xFFFF8000));
  EXPECT_EQ(pieces[5]->position(), (rt::Point{4, 1}));
  EXPECT_THAT(pieces[5]->bitmapData()->pixels(), ElementsAre(0, 0));
}

TEST_F(RandomTest, ReachesBothEndsAndEveryOrder) {
  std::set<int> signedDraws;
  std::set<std::uint32_t> unsignedDraws;
  std::set<std::vector<int>> inPlace, cloned, drawn;
  std::vector<int> source{1, 2, 3};
  // With six equally likely orders, the chance that 200 rounds miss a given one is about 1e-16.
  for (int round = 0; round < 200; ++round) {
    signedDraws.insert(Random::range(-1, 1));
    unsignedDraws.insert(Random::rangeUint(0xFFFFFFFE, 0xFFFFFFFF));
    EXPECT_THAT(Random::rangeNumber(5, 3), testing::AllOf(testing::Ge(5), testing::Lt(7)));
    cloned.insert(ArrayUtil::shuffle(source, true));
    drawn.insert(Utility::shuffle(source));
    // Without the second argument shuffle works in place, so it gets a copy; source must still be
    // 1, 2, 3 at the end.
    auto copy = source;
    ArrayUtil::shuffle(copy);
    inPlace.insert(copy);
  }
  EXPECT_THAT(signedDraws, ElementsAre(-1, 0, 1));
  EXPECT_THAT(unsignedDraws, ElementsAre(0xFFFFFFFE, 0xFFFFFFFF));
  EXPECT_THAT(source, ElementsAre(1, 2, 3));
  EXPECT_EQ(inPlace.size(), 6u);
  EXPECT_EQ(cloned, inPlace);
  EXPECT_EQ(drawn, inPlace);
}

}  // namespace
