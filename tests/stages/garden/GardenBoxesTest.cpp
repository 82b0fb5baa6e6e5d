/*
 * Drives two garden boxes frame by frame, tapping each and then ordering a reset in mid-animation,
 * to pin the frame on which a movement ends and to show that the reset restores the placed state
 * and nothing moves on afterwards.
 */
#include "stages/BoxTest.h"

namespace {

class GardenBoxesTest : public BoxTest {
 protected:
  // Returns right after the step that acts on the tap.
  void tapAtOnce(std::string_view name) {
    game().stage().pointerDown(placeOf(name));
    game().stage().pointerUp(placeOf(name));
    wait();
  }

  void reset() {
    box->boxResetOrder();
    wait();
  }
};

TEST_F(GardenBoxesTest, MolesSinkFromWhereTheyWerePlacedAndAResetStandsThemUpAtOnce) {
  const auto clip = rt::makeClip("BOX_GARDEN_MOLE");
  const rt::MovieClip& mole = clip->child("_mole5MC");
  const double up = mole.y();
  put(clip);
  EXPECT_EQ(mole.y(), up);

  tapAtOnce("_mole6HitAreaMC");
  // The sink ends in the ninth step after the tap's own: still short of 100 after eight, exactly
  // there one later.
  wait(8);
  EXPECT_LT(mole.y(), up + 100);
  wait();
  EXPECT_EQ(mole.y(), up + 100);

  reset();
  tapAtOnce("_mole6HitAreaMC");
  wait(4);
  EXPECT_GT(mole.y(), up);
  reset();
  // A sink that outlived the reset would show within this second.
  wait(SECOND);
  EXPECT_EQ(mole.y(), up);
}

TEST_F(GardenBoxesTest, AResetInMidTurnPutsTheHydrangeaTileBack) {
  put(rt::makeClip("BOX_GARDEN_HYDRANGEA"));
  const rt::MovieClip& tile = box->child("_panel9MC");

  tapAtOnce("_panel9MC");
  wait(7);
  EXPECT_DOUBLE_EQ(tile.scaleX(), 1.3);
  EXPECT_NEAR(tile.rotation(), 30, 1e-9);
  EXPECT_EQ(box->children().back().get(), &tile);

  reset();
  wait(SECOND);
  EXPECT_EQ(tile.scaleX(), 1);
  EXPECT_EQ(tile.rotation(), 0);
  EXPECT_EQ(box->children().back().get(), &box->child("_panel16MC"));
}

}  // namespace
