/*
 * Describes the CYBER scenery for the shared SceneryTest, with extra checks that certain inner
 * clips are lit. A test of its own then follows the last step frame by frame, to see the girl's
 * poses change without overlap and the guide disappear.
 */
#include "drive/GameScenery.h"
#include "themes/SceneryTest.h"

namespace {

// Makes a check to be run later, against the scenery the test passes in. It copies only the
// pointer, so `part` must outlive it, as a string literal does.
auto lit(const char* part) {
  return [=](THEME_BASE& scenery) { EXPECT_TRUE(scenery.child(part).shown()) << part; };
}

const Scenery CYBER{
    .tag = "CYBER",
    .sound = "SE_THEME_CYBER",
    .start = "+_titleMC +_pc0MC +_human0MC",
    .steps = {{
        {.changes = "+_faceSignBoard1MC +_faceSignBoardReflection1MC ~_face1MC",
         .waitsFor = "+61",
         .check = lit("_faceSignBoard1MC._animMC")},
        {.changes = "+_signBoard2MC",
         .waitsFor = "_signBoard2MC",
         .check = lit("_signBoard2MC._animMC")},
        {.changes = "+_signBoard3MC +_signBoardLeftMC +_signBoardRightMC", .waitsFor = "+63"},
        {.changes = "+_signBoard4MC",
         .waitsFor = "+63",
         .check = lit("_signBoard4MC._signBoardMC")},
        {"+_signBoard5MC", "_signBoard5MC"},
        {"+_signBoard6MC", "_signBoard6MC"},
        {"+_signBoard7MC", "_signBoard7MC"},
        {"+_signBoard8MC", "_signBoard8MC"},
        {"+_signBoard9MC", "_signBoard9MC"},
        {.changes = "+_signBoard10MC ~_lightLeftMC ~_lightRightMC -_human0MC -_face1MC "
                    "-_faceSignBoard1MC -_faceSignBoardReflection1MC",
         .waitsFor = "+175",
         .after = "+_human10MC +_face10MC +_faceSignBoard10MC +_faceSignBoardReflection10MC",
         .check = lit("_signBoard10MC._signBoardMC")},
    }}};

INSTANTIATE_TEST_SUITE_P(Cyber, SceneryTest, testing::Values(CYBER));

using CyberTest = GameTest;

TEST_F(CyberTest, TheGirlShowsOnePoseAtATimeUntilSheAndTheGuideAreGone) {
  drive::SceneryStand stand(game(), "CYBER");
  THEME_BASE& scenery = stand.prepareStep(10);
  scenery.animStartCall(10);
  const rt::MovieClip& girl = scenery.child("_human10MC");
  for (int frame = 0; frame < 200; ++frame) {
    stand.advance();
    int poses = 0;
    // Adds one for each visible pose, so two at once are caught as well as a gap between them.
    for (int pose = 1; pose <= 8; ++pose) {
      poses += girl.child("_animHuman" + std::to_string(pose) + "MC").visible();
    }
    // The girl's own frame decides: exactly one pose through frame 98, and none from 99 on. An
    // assertion ends the test at the first wrong frame instead of repeating the failure for the
    // rest of the 200.
    ASSERT_EQ(poses, girl.currentFrame() < 99 ? 1 : 0) << "frame " << girl.currentFrame();
  }
  for (const char* part :
       {"_face10MC._openFaceMC", "_face10MC._closeFaceMC", "_faceSignBoard10MC._animMC"}) {
    EXPECT_FALSE(scenery.child(part).visible()) << part;
  }
}

}  // namespace
