/*
 * Drives the opening and closing of popups. The first test steps a lone popup by hand, and the
 * second plays through whole runs to see when the all-clear popup appears.
 */
#include "game/pop/AllClearPop.h"
#include "support/ProgressTest.h"

namespace {

using BasePopTest = ProgressTest;

TEST_F(BasePopTest, StaysOpenUntilItsClosingAnimationEndsAndOpensAgain) {
  launch();
  const auto pop = rt::make<AllClearPop>();
  int ends = 0;
  pop->setCallBackFunction([&] { ++ends; });
  for (int round = 1; round <= 2; ++round) {
    pop->popOpen();
    EXPECT_TRUE(pop->visible() && pop->x() == 0);
    pop->closeCommon();
    wait(20);
    EXPECT_EQ(pop->currentFrame(), 10) << "a close during the opening is dropped";

    pop->closeCommon();
    wait(5);
    // The popup is still closing here, so both a second close and a new opening are dropped. The
    // callback therefore runs once in each round, and the popup ends hidden at x 2000.
    pop->closeCommon();
    pop->popOpen();
    EXPECT_TRUE(pop->isOpen());
    wait();
    EXPECT_FALSE(pop->isOpen() || pop->visible());
    EXPECT_EQ(pop->x(), 2000);
    EXPECT_EQ(ends, round);
  }
}

TEST_F(BasePopTest, TheAllClearPopupComesOnceInEachRun) {
  launch();
  clearUpTo(100);
  pro().getIsTutorialTiming();
  play(R"(
    wait 3
    tap _startBtn
    until scene SelectScene
    wait 10
    expect visible AllClearPop
    tap AllClearPop._dialogMC._closeBtn
    until hidden AllClearPop 10
    back
    until scene TitleScene
    tap _startBtn
    until scene SelectScene
    expect hidden AllClearPop
    restart
    tap _startBtn
    until scene SelectScene
    expect visible AllClearPop
  )");
}

}  // namespace
