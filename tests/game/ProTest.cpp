/*
 * Follows a player's progress through launches, clears and hints, and checks both what Pro answers
 * and what reaches the save. Changes are made on the running game; _loop() writes them out, and a
 * new launch shows what was kept. Some tests write a value into the save themselves or exchange
 * the stage file before launching, to see how Pro takes in data it did not produce. The hint tests
 * set the host's clock instead of waiting.
 */
#include "game/Pro.h"

#include "save/BaseSharedObject.h"
#include "support/ProgressTest.h"

namespace {

using enum Tables::StageStat;
using enum Tables::HintStat;

using ProTest = ProgressTest;

TEST_F(ProTest, AFirstClearUnlocksOneBoxAndAReplayNone) {
  launch();
  EXPECT_EQ(pro().checkStageStat(1), STEP_TAIKI);
  EXPECT_EQ(pro().checkStageStat(2), STEP_MIKAIHO);
  for (int visit = 0; visit < 2; ++visit) {
    pro().setStageSelectNo(1);
    pro().setClearFlg();
  }
  EXPECT_EQ(pro().stageClearNum, 2);
  // Both clears are counted in memory, but the save still holds the old states until _loop() runs.
  // Afterwards only box 2 has been opened, so the replay gave no second unlock.
  EXPECT_TRUE(game().saved("stageStatArr").starts_with(",3,0,0,"));
  pro()._loop();
  EXPECT_TRUE(game().saved("stageStatArr").starts_with(",5,2,0,"));

  launch();
  // Both changes skip a state and are refused: a new box cannot become cleared directly, nor can a
  // closed one be entered.
  pro().changeStageStat(2, STEP_CLEAR);
  pro().changeStageStat(3, STEP_TAIKI);
  EXPECT_EQ(pro().checkStageStat(1), STEP_CLEAR);
  EXPECT_EQ(pro().checkStageStat(2), STEP_NEW);
  EXPECT_EQ(pro().checkStageStat(3), STEP_MIKAIHO);
}

TEST_F(ProTest, CountsOnlyAnUnbrokenRunOfClears) {
  launch();
  clearUpTo(12);
  // Box 15 is taken through its states in order, as a jump would be refused. It lies behind the
  // uncleared 13 and 14, so SEASONS still counts 2.
  for (const auto stat : {STEP_NEW, STEP_TAIKI, STEP_CLEAR}) pro().changeStageStat(15, stat);
  EXPECT_EQ(pro().checkClearProgress("STAR"), 10);
  EXPECT_EQ(pro().checkClearProgress("SEASONS"), 2);
  EXPECT_EQ(pro().checkClearProgress("OCEAN"), 0);
}

TEST_F(ProTest, ALaterStageFileKeepsProgressAndGetsTheOwedUnlock) {
  useStageFile(stageTable({"SUN"}));
  launch();
  clearUpTo(10);
  // All ten boxes are open, so the unlock earned by the last clear has no box to go to and is kept
  // in the save.
  EXPECT_EQ(game().saved("kaihoStageNoStock"), "11");

  // The box with No 1 moves to the end, and a new one takes its row.
  std::string later = stageTable({"SUN"}) + "11\tSUN\tK\n1\tSUN\tA\n";
  later.replace(later.find("1\tSUN\tA"), 7, "500\tSUN\tL");
  useStageFile(later);
  launch();
  // Progress belongs to the No and not to the row: the clear of No 1 has moved to box 12, and the
  // new No 500 in box 1 is closed. The owed unlock went to box 11.
  EXPECT_EQ(pro().checkStageStat(1), STEP_MIKAIHO);
  EXPECT_EQ(pro().checkStageStat(11), STEP_NEW);
  EXPECT_EQ(pro().checkStageStat(12), STEP_CLEAR);
  EXPECT_EQ(game().saved("kaihoStageNoStock"), "");
}

TEST_F(ProTest, AHeadStartShapesOnlyANewSave) {
  using enum Pro::TestMode;
  launch();
  const auto statsAfterStart = [&](Pro::TestMode mode) {
    Pro started(main());
    // The mode is set before the play data is created, because it only shapes data that does not
    // exist yet. The first call below finds the launch's save and so changes nothing.
    started.TEST_MODE = mode;
    started.createPlayData();
    started.addToPlayData();
    std::vector<Tables::StageStat> stats;
    for (const int stageNo : {1, 79, 80, 100}) stats.push_back(started.checkStageStat(stageNo));
    return stats;
  };
  EXPECT_EQ(statsAfterStart(AllUnlocked),
            (std::vector{STEP_TAIKI, STEP_MIKAIHO, STEP_MIKAIHO, STEP_MIKAIHO}));
  main().so->data = {};
  EXPECT_EQ(statsAfterStart(AllUnlocked), (std::vector{STEP_TAIKI, STEP_NEW, STEP_NEW, STEP_NEW}));
  main().so->data = {};
  EXPECT_EQ(statsAfterStart(WaitingAt80),
            (std::vector{STEP_CLEAR, STEP_CLEAR, STEP_KAIHO_TAIKI, STEP_MIKAIHO}));
}

TEST_F(ProTest, ALastStageOutsideTheTableReadsAsTheFirst) {
  launch();
  for (const auto& [saved, read] : {std::pair{100, 100}, {101, 1}, {-3, 1}, {0, 1}}) {
    main().so->data.set("lastStageNo", saved);
    main().so->flush();
    launch();
    EXPECT_EQ(pro().getLastStageNo(), read);
  }
}

TEST_F(ProTest, OneTimeMomentsComeOnce) {
  launch();
  clearUpTo(9);
  EXPECT_FALSE(pro().getIsTutorialTiming() || pro().getReviewTiming());
  clearUpTo(10);
  EXPECT_TRUE(pro().getIsTutorialTiming() && pro().getReviewTiming());
  EXPECT_FALSE(pro().checkThemeClearEffectFlg()) << "the notice stands in for the first banner";
  clearUpTo(99);

  launch();
  EXPECT_FALSE(pro().getIsTutorialTiming() || pro().getReviewTiming());
  EXPECT_TRUE(pro().checkThemeClearEffectFlg());
  EXPECT_FALSE(pro().checkThemeClearEffectFlg() || pro().checkAllClearPopDisp());
  clearUpTo(100);
  // The popup is due once in each launch, not once in each save, so it comes again after the
  // relaunch.
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(pro().checkAllClearPopDisp());
    EXPECT_FALSE(pro().checkAllClearPopDisp());
    launch();
  }
}

TEST_F(ProTest, AnOpenAnswerIsSavedAtOnceAndIsFinal) {
  launch();
  pro().setStageSelectNo(1);
  pro().setHintKaihoFlg(HINT_STEP_ANSER_KAIHO, Pro::PaidWith::Video);
  pro().setHintKaihoFlg(HINT_STEP_HINT_KAIHO, Pro::PaidWith::FreeUse);
  // Ends the game without a _loop() call, so only what setHintKaihoFlg() saved by itself can
  // survive. The lower step set last must not replace the open answer.
  game().kill();
  launch();
  pro().setStageSelectNo(1);
  EXPECT_EQ(pro().getHintKaihoFlg(), HINT_STEP_ANSER_KAIHO);
}

TEST_F(ProTest, TheStockRefillsWhenAskedMoreThanSixHoursAfterItRanOut) {
  launch();
  for (int use = 0; use < 3; ++use) EXPECT_TRUE(pro().useHintFree());
  EXPECT_FALSE(pro().useHintFree());
  EXPECT_EQ(pro().checkRemainingRecoveryTime(), "6:00:00");
  pro()._loop();

  const rt::Date ranOut = host().date();
  const auto relaunchAfter = [&](std::chrono::seconds elapsed) {
    game().quit();
    host().setDate(ranOut + elapsed);
    start();
    return pro().checkRemainingRecoveryTime();
  };
  using namespace std::chrono_literals;
  // A clock set back counts from now.
  EXPECT_EQ(relaunchAfter(-1h), "6:00:00");
  // The wait is still measured from the moment the stock ran out, 6:00:00 - 0:54:53 = 5:05:07, so
  // the launch with the clock set back did not move it.
  EXPECT_EQ(relaunchAfter(54min + 53s), "5:05:07");
  EXPECT_EQ(relaunchAfter(6h), "0:00:00");
  // At exactly six hours the wait reads zero but is not over; it takes a moment more. Even then
  // the stock stays 0 until the remaining time is asked for, and that call refills it.
  host().advance(2);
  EXPECT_EQ(pro().getHintFreeStock(), 0);
  EXPECT_EQ(pro().checkRemainingRecoveryTime(), Pro::RECOVERY_TIME_OVER);
  EXPECT_EQ(pro().getHintFreeStock(), 3);
}

TEST_F(ProTest, ALastUseThatCannotBeReadOrLiesAheadCountsAsNow) {
  launch();
  for (int use = 0; use < 3; ++use) EXPECT_TRUE(pro().useHintFree());
  pro()._loop();
  for (const char* stored : {"Infinity", "-Infinity", "NaN", "soon", "1e300", "99999999999999"}) {
    SCOPED_TRACE(stored);
    main().so->data.set("hintFreeLastTime", stored);
    main().so->flush();
    start();
    EXPECT_EQ(pro().checkRemainingRecoveryTime(), "6:00:00");
    host().advance(6 * 3600 * 1000 + 1000);
    EXPECT_EQ(pro().checkRemainingRecoveryTime(), Pro::RECOVERY_TIME_OVER);
    EXPECT_EQ(pro().getHintFreeStock(), 3);
    // Uses up the refilled stock, so that the next value is also tried on an empty one.
    for (int use = 0; use < 3; ++use) EXPECT_TRUE(pro().useHintFree());
    pro()._loop();
  }
}

TEST_F(ProTest, TheMarginIsHalfTheExtraHeightUpTo75) {
  start();
  // Half of the height above 1120 is cut towards zero: 15 / 2 gives -7. At 1270 the limit of 75 is
  // just reached, and at 1400 the half would be 140 but stays at 75.
  for (const auto& [height, stdY] : {std::pair{1120, 0}, {1135, -7}, {1270, -75}, {1400, -75}}) {
    main().displayHeight = height;
    EXPECT_EQ(pro().getStdY(), stdY);
  }
}

}  // namespace
