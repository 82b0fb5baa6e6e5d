#include <gmock/gmock.h>

#include "drive/GameWindow.h"
#include "support/GameTest.h"

namespace {

using RealGame = GameTest;

TEST_F(RealGame, IsPlayedByMouseToTheFirstClearAndRemembersIt) {
  // A rehearsal without a window finds out where things are.
  launch();
  const rt::Point titleStart = game().point("_startBtn");
  play("tap _startBtn\nuntil scene SelectScene\nwait 24");
  const rt::Point selectStart = game().point("_startBtn");
  play("tap _startBtn\nuntil scene GameScene");
  const rt::Point star = game().point("_pushButtonHitAreaMC");
  const rt::Point clear = game().point("_clearBtn");
  play("tap _pushButtonHitAreaMC\nexpect open\ntap _clearBtn\nuntil visible _nextBtn\nwait 24");
  const rt::Point next = game().point("_nextBtn");
  game().quit();

  const drive::VirtualDisplay display(drive::GameWindow::SCREEN);
  const rt::files::TemporaryDirectory save;
  const auto endCleanly = [](drive::GameWindow& window) {
    EXPECT_EQ(window.process().end(), 0) << window.process().log();
    EXPECT_THAT(window.process().log(), testing::Not(testing::HasSubstr("<ERROR>")));
  };

  drive::GameWindow first(save.path());
  first.clickUntilLogged(titleStart, "次のシーン: SelectScene");
  first.clickUntilLogged(selectStart, "次のシーン: GameScene");
  drive::awaitCondition("the first clear", [&] {
    first.click(star);
    first.click(clear);
    return first.process().log().find("StageClear-001") != std::string::npos;
  });
  first.clickUntilLogged(next, "次のシーン: GameScene");
  endCleanly(first);

  drive::GameWindow second(save.path());
  second.clickUntilLogged(titleStart, "次のシーン: SelectScene");
  second.clickUntilLogged(selectStart, "次のシーン: GameScene");
  endCleanly(second);

  // Had the second run not found the progress, its start button would have entered box 1.
  useDevice({.dataDirectory = save.path()});
  play("launch\nexpect saved-at stageStatArr 1 5\nexpect saved lastStageNo 2");
}

}  // namespace
