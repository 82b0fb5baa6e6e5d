// The yard of the LIFE boxes, and the timings that their play scripts cannot pin to a frame.

#include "stages/BoxTest.h"
#include "stages/life/ChickenWalk.h"

namespace {

using testing::ElementsAre;
using Step = ChickenWalk::Step;

struct Endings {
  int arrived = 0;
  int failedOnLastCell = 0;
};

// Tries each direction from a copy of the walk, so that branches do not disturb each other, and
// goes deeper only after Walked. The count of visited cells includes the start, hence the 1 in the
// first call.
void tryEveryWalk(const ChickenWalk& from, int visited, Endings& endings) {
  for (Direction direction : ALL_DIRECTIONS) {
    ChickenWalk walk = from;
    const Step step = walk.step(direction);
    if (step == Step::Walked) tryEveryWalk(walk, visited + 1, endings);
    if (step == Step::Arrived) ++endings.arrived;
    // With 35 cells behind it, the step that failed was the one for the 36th cell.
    if (step == Step::Failed && visited == 35) ++endings.failedOnLastCell;
  }
}

TEST(ChickenWalk, SixWalksCoverTheYardAndOneOfThemArrives) {
  Endings endings;
  tryEveryWalk(ChickenWalk(), 1, endings);

  EXPECT_EQ(endings.arrived, 1);
  EXPECT_EQ(endings.failedOnLastCell, 5);
}

TEST(ChickenWalk, ADeadEndFailsOnTheCellThatWasEntered) {
  using enum Direction;
  ChickenWalk walk;
  // From {1, 1} this leads through {2, 1}, {2, 2}, {1, 2}, {1, 3} and {2, 3} to {2, 4}; the step
  // up then enters {1, 4}.
  for (Direction direction : {Down, Right, Up, Right, Down, Right}) {
    ASSERT_EQ(walk.step(direction), Step::Walked);
  }

  // The cell is of the right kind, but none that could follow it is left beside it.
  EXPECT_EQ(walk.step(Up), Step::Failed);
  EXPECT_EQ((walk.marks()[{1, 4}]), ChickenWalk::PANEL_ERROR);
}

class LifeBoxes : public BoxTest {
 protected:
  // Returns right before the step that acts on the tap.
  void touch(std::string_view name) {
    game().stage().pointerDown(placeOf(name));
    wait();
    game().stage().pointerUp(placeOf(name));
  }
};

TEST_F(LifeBoxes, AResetInTheStepOfTheLastJigsawPieceIsDropped) {
  put(rt::makeClip("BOX_LIFE_PUZZLE"));
  for (const char* piece : {"_panel6MC", "_panel2MC", "_panel9MC"}) {
    touch(piece);
    wait(10);
  }
  touch("_panel8MC");
  // No step has run since the release, so the reset and the last piece meet in the same one.
  box->boxResetOrder();

  // A box that stays shut gives -1, so this also fails if the reset wins.
  EXPECT_GT(framesUntilOpen(), SECOND);
}

TEST_F(LifeBoxes, EachPitchIsLitForFiveFramesAfterFiveDarkOnes) {
  put(rt::makeClip("BOX_LIFE_BASEBALL"));
  touch("_startBtnMC");
  wait();

  std::vector<int> lit;
  int frame = 0;
  // The limit of 100 only keeps the loop finite. A pitch takes ten frames, so the second is lit
  // from 15 to 19, and the 70 frames hold seven pitches.
  for (; frame < 100 && !box->child("_modeInutTimeMC").visible(); ++frame, wait()) {
    if (box->child("_lightPanel8MC").visible()) lit.push_back(frame);
  }

  EXPECT_THAT(lit, ElementsAre(15, 16, 17, 18, 19));
  EXPECT_EQ(frame, 70);
}

TEST_F(LifeBoxes, TheCarStandsAtTheCornerOfTheLastRightEntryAndGoesBackAfterAWrongOne) {
  put(rt::makeClip("BOX_LIFE_DIALMAZE"));
  // The dial keeps its place between entries, so the turns add up: two with button 2 and two with
  // button 1 lead back to 0, and three more with button 1 make 3.
  const auto enter = [&](const char* button, int turns) {
    for (int turn = 0; turn < turns; ++turn) {
      press(button);
      wait(8);
    }
    press("_button3MC");
    wait(8);
  };
  const auto carIsAt = [&](int stop) {
    const std::string name = "_stop" + std::to_string(stop) + "MC";
    return box->child("_carMC").position() == box->child(name).position() &&
           box->child("_carMC").rotation() == box->child(name).rotation();
  };
  ASSERT_TRUE(carIsAt(0));

  enter("_button2MC", 2);
  EXPECT_TRUE(carIsAt(1));
  enter("_button1MC", 2);
  EXPECT_TRUE(carIsAt(2));
  enter("_button1MC", 0);  // 0 again, where the third corner is 3
  EXPECT_TRUE(carIsAt(0));

  // A right entry first takes the car off its start, so that the reset has something to undo.
  enter("_button2MC", 2);
  box->boxResetOrder();
  wait();
  EXPECT_TRUE(carIsAt(0));

  // The whole way: from the last corner it drives on to the house.
  for (const auto& [button, turns] : {std::pair{"_button2MC", 2},
                                      {"_button1MC", 2},
                                      {"_button1MC", 3},
                                      {"_button2MC", 2},
                                      {"_button1MC", 4},
                                      {"_button1MC", 2}})
    enter(button, turns);
  EXPECT_FALSE(box->child("_carMC").position() == box->child("_homeMC").position());
  wait(24);
  EXPECT_EQ(box->child("_carMC").position(), box->child("_homeMC").position());
  EXPECT_EQ(box->child("_carMC").rotation(), box->child("_homeMC").rotation());
}

}  // namespace
