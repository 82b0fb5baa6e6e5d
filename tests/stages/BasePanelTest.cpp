/*
 * Checks how a picture panel steps through its pictures, resets, and handles a number without a
 * picture. The panel's number and the bitmap it shows are checked separately, because they can
 * differ.
 */
#include "stages/BoxTest.h"

namespace {

// Has a holder for its picture but is given no cycle, so stepping and resetting leave its number
// alone.
struct TestFramedPanelMC final : PicturePanelMC {
  TestFramedPanelMC() : PicturePanelMC({.key = "TEST_PANEL_", .holder = "_patternMC"}) {}
};

using PanelTest = BoxTest;

TEST_F(PanelTest, StepsRoundItsPicturesInOneCentredBitmap) {
  const auto panel = rt::make<TestPanelMC>();
  panel->nextPanelNo();
  EXPECT_EQ(panel->getPanelNo(), 1);
  // The address is kept to show that later steps reuse this bitmap and do not add another.
  const rt::DisplayObject* bitmap = &panel->childAt(0);

  panel->nextPanelNo();
  EXPECT_EQ(panel->localBounds(), (rt::Rect{-50, -30, 100, 60}));
  // Three steps lead from 0 over 1 and 2 back to 0.
  panel->nextPanelNo();
  EXPECT_EQ(panel->getPanelNo(), 0);
  EXPECT_THAT(panel->children(), testing::ElementsAre(bitmap));

  panel->resetPanelNo();
  EXPECT_EQ(panel->getPanelNo(), 1);
  panel->resetPanel();
  EXPECT_EQ(panel->getPanelNo(), 0);
}

TEST_F(PanelTest, KeepsANumberThatHasNoPicture) {
  const auto panel = rt::make<TestPanelMC>();
  panel->changePanelNo(1);
  // The number 7 is kept, but the picture of 1 has to go.
  panel->changePanelNo(7);

  EXPECT_EQ(panel->getPanelNo(), 7);
  EXPECT_TRUE(panel->localBounds().empty());
}

TEST_F(PanelTest, WithoutACycleOnlyShowsWhatItIsGivenInItsHolder) {
  const auto panel = rt::make<TestFramedPanelMC>();
  panel->changePanelNo(2);
  panel->nextPanelNo();
  panel->resetPanel();

  EXPECT_EQ(panel->getPanelNo(), 2);
  EXPECT_EQ(panel->child("_patternMC").height(), 60);
  EXPECT_EQ(panel->height(), 100) << "the frame round the holder stays";
}

}  // namespace
