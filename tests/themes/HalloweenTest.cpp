/*
 * Lays out a ten-step theme as data and hands it to the shared parameterised tests, which replay
 * the lists of changes and compare them with the real scenery. Props gather from step to step
 * until the last one swaps nearly the whole picture for a new background. A separate test follows
 * the bats, which stay on show in the finished picture.
 */
#include "drive/GameScenery.h"
#include "themes/SceneryTest.h"

namespace {

// The returned check owns a copy of the list but not of the texts, so the paths must be literals
// or live as long as the table. A dot in a path leads into a clip's own children.
auto showing(std::vector<const char*> parts) {
  return [=](THEME_BASE& scenery) {
    for (const char* part : parts) EXPECT_TRUE(scenery.child(part).shown()) << part;
  };
}

// In the first step "_witch1MC +47" is two words, so the wait is the longer of the witch's length
// and 47 frames, not their sum. The last step waits 236 frames whatever its clips do. Its
// "-_boy10MC" and "-_darkness10MC" hide clips that no step has shown: naming them is what gets
// them checked as hidden in the other states too.
const Scenery HALLOWEEN{
    .tag = "HALLOWEEN",
    .sound = "SE_THEME_HALLOWEEN_47",
    .start = "+_titleMC +_witch0MC +_haikei0MC",
    .steps = {{
        {.changes = "+_witch1MC +_haikei1MC +_clock1MC +_fence1MC -_witch0MC -_haikei0MC",
         .waitsFor = "_witch1MC +47",
         .check =
             showing({"_haikei1MC._haikei1MC", "_clock1MC._longHandMC", "_clock1MC._shortHandMC",
                      "_fence1MC._fenceLeftMC", "_fence1MC._fenceRightMC"})},
        {"+_pumpkin2MC +_clock2MC -_clock1MC", "_witch1MC _pumpkin2MC _clock2MC"},
        {"+_tree3MC +_clock3MC -_clock2MC", "_witch1MC _tree3MC _clock3MC"},
        {"+_ornament4MC +_clock4MC -_clock3MC", "_witch1MC _ornament4MC _clock4MC"},
        {"+_house5MC +_bat5MC +_clock5MC -_clock4MC", "_witch1MC _house5MC _bat5MC _clock5MC"},
        {.changes = "+_witch6MC +_boy6MC +_clock6MC -_witch1MC -_clock5MC",
         .waitsFor = "_witch6MC _boy6MC _clock6MC",
         .before = "+_witch6MC -_witch1MC"},
        {.changes = "+_witch7MC +_table7MC +_chair7MC +_boy7MC +_clock7MC -_witch6MC -_boy6MC "
                    "-_clock6MC",
         .waitsFor = "_witch7MC _table7MC _chair7MC _boy7MC _clock7MC",
         .sound = "SE_THEME_HALLOWEEN_29",
         .before = "+_witch7MC -_witch6MC"},
        {.changes = "+_witch8MC +_sweetsSet8MC +_boy8MC +_clock8MC -_witch7MC -_boy7MC -_clock7MC",
         .waitsFor = "_witch8MC _sweetsSet8MC _clock8MC",
         .before = "+_witch8MC +_boy8MC -_witch7MC -_boy7MC"},
        {.changes = "+_monster9MC ~_boy9MC +_clock9MC -_boy8MC -_clock8MC",
         .waitsFor = "_witch8MC _monster9MC _clock9MC",
         .before = "+_boy9MC -_boy8MC",
         .check =
             [](THEME_BASE& scenery) { EXPECT_EQ(scenery.child("_witch8MC").currentFrame(), 1); }},
        {.changes = "+_haikei10MC ~_ornament10MC -_haikei1MC -_pumpkin2MC -_tree3MC -_ornament4MC "
                    "-_house5MC -_table7MC -_chair7MC -_sweetsSet8MC -_witch8MC -_boy9MC "
                    "-_monster9MC -_clock9MC -_boy10MC -_darkness10MC",
         .waitsFor = "+236",
         .before = "+_witch10MC -_witch8MC",
         .after = "+_clock10MC +_haikei1MC +_pumpkin2MC +_tree3MC +_ornament4MC +_house5MC "
                  "+_table7MC +_chair7MC +_sweetsSet8MC +_monster9MC",
         .check = showing(
             {"_haikei10MC._haikeiMC", "_ornament10MC._cantera1MC", "_ornament10MC._cantera4MC"})},
    }}};

INSTANTIATE_TEST_SUITE_P(Halloween, SceneryTest, testing::Values(HALLOWEEN));

using HalloweenTest = GameTest;

TEST_F(HalloweenTest, TheBatsOfTheFinishedPictureBeatTheirWingsInTurn) {
  drive::SceneryStand stand(game(), "HALLOWEEN");
  // The bats come with step 5 and no later step hides them, so they are still there in state 10.
  const rt::MovieClip& bats = stand.showState(10).child("_bat5MC");
  int beats = 0;
  for (int frame = 0; frame < 8; ++frame) {
    stand.advance();
    const bool up = bats.child("_firstBatMC._bat1MC").shown();
    // Exactly one of the two bats may show its first wing picture in a frame.
    EXPECT_NE(up, bats.child("_secondBatMC._bat1MC").shown());
    beats += up;
  }
  // Half of the eight frames, since each true adds one.
  EXPECT_EQ(beats, 4);
}

}  // namespace
