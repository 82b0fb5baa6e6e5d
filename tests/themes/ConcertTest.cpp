/*
 * Describes the CONCERT scenery step by step for the shared SceneryTest, and checks the dog's
 * movement in the finished picture separately.
 */
#include "drive/GameScenery.h"
#include "themes/SceneryTest.h"

namespace {

// A step where one animal appears while the woman plays again: "_dog5MC" gives the change
// "+_dog5MC" and the wait "_woman2MC _dog5MC".
SceneryStep joins(const std::string& animal) { return {"+" + animal, "_woman2MC " + animal}; }

const Scenery CONCERT{
    .tag = "CONCERT",
    .sound = "SE_THEME_CONNECT_2",
    .start = "+_titleMC",
    .steps = {{
        {.changes = "+_woman1MC", .waitsFor = "_woman1MC", .sound = "SE_THEME_CONNECT_1"},
        {.changes = "-_woman1MC ~_woman2MC +_bird2MC",
         .waitsFor = "_woman2MC _bird2MC",
         .before = "-_woman1MC +_woman2MC"},
        joins("_squirrel3MC"),
        joins("_rabbit4MC"),
        joins("_dog5MC"),
        joins("_cat6MC"),
        joins("_deer7MC"),
        joins("_giraffe8MC"),
        joins("_wolf9MC"),
        {.changes = "-_wolf9MC +_wolf10MC +_wiledBoy10MC",
         .waitsFor = "_woman2MC _wolf10MC _wiledBoy10MC",
         .before = "-_wolf9MC +_wolf10MC +_wiledBoy10MC"},
    }}};

INSTANTIATE_TEST_SUITE_P(Concert, SceneryTest, testing::Values(CONCERT));

using ConcertSceneryTest = GameTest;

TEST_F(ConcertSceneryTest, TheDogWagsItsTailInTheFinishedPicture) {
  drive::SceneryStand stand(game(), "CONCERT");
  stand.showState(10);
  std::string pictures;
  // Each frame adds a digit for each picture showing. Three frames of each in turn give "111222"
  // twice; both at once, or neither, would change the string's length or order.
  for (int frame = 0; frame < 12; ++frame) {
    pictures += game().visible("_dog1MC") ? "1" : "";
    pictures += game().visible("_dog2MC") ? "2" : "";
    stand.advance();
  }
  EXPECT_EQ(pictures, "111222111222");
}

}  // namespace
