/*
 * Runs the built program in a window on a virtual display and plays it with mouse clicks. Since a
 * separate process cannot be asked where its buttons are, each test first plays the same way
 * in-process and notes the points. From then on the program's log tells when a step has taken
 * effect, and clicks are repeated until it does. Afterwards an in-process game may open the same
 * save folder to check what was stored.
 */
#include <gmock/gmock.h>

#include "drive/GameWindow.h"
#include "game/Pro.h"
#include "support/GameTest.h"

namespace {

using RealGame = GameTest;

TEST_F(RealGame, IsPlayedByMouseToTheFirstClearAndRemembersIt) {
  // A rehearsal without a window finds out where things are.
  launch();
  // A point can be read while its scene is up, so this one is taken before the tap. The select
  // scene has a button of the same name elsewhere.
  const rt::Point titleStart = game().point("_startBtn");
  play("tap _startBtn\nuntil scene SelectScene\nwait 24");
  const rt::Point selectStart = game().point("_startBtn");
  play("tap _startBtn\nuntil scene GameScene");
  const rt::Point star = game().point("_pushButtonHitAreaMC");
  const rt::Point clear = game().point("_clearBtn");
  play("tap _pushButtonHitAreaMC\nexpect open\ntap _clearBtn\nuntil visible _nextBtn\nwait 24");
  const rt::Point next = game().point("_nextBtn");
  game().quit();

  // Declared ahead of the windows, so that the display and the save folder are destroyed after
  // them.
  const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
  const rt::files::TemporaryDirectory save;
  const auto endCleanly = [](drive::GameWindow& window) {
    EXPECT_EQ(window.process().end(), 0) << window.process().log();
    EXPECT_THAT(window.process().log(), testing::Not(testing::HasSubstr("<ERROR>")));
  };

  drive::GameWindow first(save.path());
  first.clickUntilLogged(titleStart, "次のシーン: SelectScene");
  first.clickUntilLogged(selectStart, "次のシーン: GameScene");
  // Both clicks are repeated together, because either may come before the box accepts it. The log
  // entry for the first clear ends the loop.
  drive::awaitCondition("the first clear", [&] {
    first.click(star);
    first.click(clear);
    return first.process().log().find("StageClear-001") != std::string::npos;
  });
  first.clickUntilLogged(next, "次のシーン: GameScene");
  endCleanly(first);

  // Same folder, new process: what it knows of the first run can come from the save alone.
  drive::GameWindow second(save.path());
  second.clickUntilLogged(titleStart, "次のシーン: SelectScene");
  second.clickUntilLogged(selectStart, "次のシーン: GameScene");
  endCleanly(second);

  // Had the second run not found the progress, its start button would have entered box 1.
  useDevice({.dataDirectory = save.path()});
  play("launch\nexpect saved-at stageStatArr 1 5\nexpect saved lastStageNo 2");
}

TEST_F(RealGame, ASecondCopyOnTheSameSaveSaysSoAndLeavesTheFirstPlaying) {
  launch();
  const rt::Point titleStart = game().point("_startBtn");
  game().quit();

  const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
  const rt::files::TemporaryDirectory save;
  drive::GameWindow first(save.path());
  // Started directly and with a log of its own, since it is expected to end before it becomes a
  // game to play.
  drive::Process second({rt::files::executableDirectory() / "tavilune", "--data", save.path()},
                        save.path() / "second.log");
  drive::awaitCondition("the second copy's refusal", [&] {
    return second.log().find("tavilune: the game is already running on the save folder " +
                             save.path().string() + "\n") != std::string::npos;
  });
  EXPECT_NE(second.end(), 0);
  // The refusal must come before the game's start message, that is, before the second copy touches
  // the first one's save.
  EXPECT_THAT(second.log(), testing::Not(testing::HasSubstr("アプリ起動")));

  // The second window took the focus, and without a window manager it does not come back.
  first.focus();
  first.clickUntilLogged(titleStart, "次のシーン: SelectScene");
  EXPECT_EQ(first.process().end(), 0) << first.process().log();
}

TEST_F(RealGame, TheSimulatedVideoOpensAHintWhileTheGameIsSuspended) {
  const rt::files::TemporaryDirectory save;
  // The rehearsal writes into the folder that the window uses later, so the emptied stock of free
  // hints carries over.
  useDevice({.dataDirectory = save.path()});
  host().setDate(std::chrono::system_clock::now());  // Or the free stock would have refilled.
  launch();
  const rt::Point titleStart = game().point("_startBtn");
  play("gap 12\ntap _startBtn\nuntil scene SelectScene\nwait 24");
  const rt::Point selectStart = game().point("_startBtn");
  play("tap _startBtn\nuntil scene GameScene");
  const rt::Point hint = game().point("_hintBtn");
  while (main().pro->useHintFree()) continue;
  // With no free hint left, the hint button leads to the offer of a video.
  play("tap _hintBtn");
  const rt::Point video = game().point("_viewingBtn");
  play("tap _viewingBtn\nuntil visible Max_VIDEO_AD");
  const rt::Point watched = game().point("rewardButton");
  game().quit();

  const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
  drive::GameWindow window(save.path());
  const auto logged = [&](const char* text) {
    return window.process().log().find(text) != std::string::npos;
  };
  window.clickUntilLogged(titleStart, "次のシーン: SelectScene");
  window.clickUntilLogged(selectStart, "次のシーン: GameScene");
  // Clicks hint and video in turn until the video starts, as the offer may not be open yet at the
  // first try.
  drive::awaitCondition("the video", [&] {
    window.click(hint);
    window.click(video);
    return logged("VIDEO AD START");
  });
  // Waits for the suspension first, so the reward click is known to arrive while the game stands
  // still.
  drive::awaitCondition("the suspension", [&] { return logged("アプリ中断"); });
  window.clickUntilLogged(watched, "didRewardUser");
  drive::awaitCondition("the result", [&] { return logged("Event: RV-Hint"); });
  EXPECT_EQ(window.process().end(), 0) << window.process().log();

  // The hint of box 1 is open while the free stock is still 0, so the video paid for it.
  play("launch\nexpect saved-at hintKaihoArr 1 1\nexpect saved hintFreeStock 0");
}

}  // namespace
