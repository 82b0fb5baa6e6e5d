/*
 * Tests the entry object's decisions: when a scene change may show an interstitial, where the back
 * key leads, and what a restart cleans up. The scene controller carries out the changes over
 * several frames, so tests either settle first or interrupt on purpose. The stage number, the
 * clear mark and the clear count live in Pro, which the interstitial check both reads and updates.
 */
#include "app/Main.h"

#include "ads/AdManager.h"
#include "framework/SceneController.h"
#include "game/Pro.h"
#include "game/play/GameScene.h"
#include "game/select/SelectScene.h"
#include "game/select/SelectTestScene.h"
#include "game/title/TitleScene.h"
#include "runtime/display/Stage.h"
#include "support/GameTest.h"

namespace {

const SceneClass TITLE = sceneClassOf<TitleScene>();
const SceneClass SELECT = sceneClassOf<SelectScene>();
const SceneClass GAME = sceneClassOf<GameScene>();

using MainTest = GameTest;

TEST_F(MainTest, AllowsAnInterstitialOnlyAfterAResultBeyondTheFirstTheme) {
  struct Progress {
    bool mark;
    int clears;
    bool operator==(const Progress&) const = default;
  };
  // After a marked result beyond stage 10, either 3 clears or 90 seconds are enough. An ad that is
  // allowed resets mark and count. One that is refused on the way out of a box uses up the mark
  // but keeps the count, so 2 clears after 89 seconds still count towards the third.
  const struct {
    const char* what;
    std::optional<SceneClass> from;
    SceneClass to;
    int stage;
    int seconds;
    Progress before;
    bool allowed;
    Progress after;
  } cases[] = {
      {"the first change", std::nullopt, SELECT, 12, 95, {true, 3}, false, {true, 3}},
      {"from the title", TITLE, SELECT, 12, 95, {true, 3}, false, {true, 3}},
      {"to the title", GAME, TITLE, 12, 95, {true, 3}, false, {true, 3}},
      {"into a box", SELECT, GAME, 12, 95, {true, 3}, false, {true, 3}},
      {"no result since", GAME, SELECT, 12, 95, {false, 3}, false, {false, 3}},
      {"the first theme", GAME, SELECT, 10, 95, {true, 3}, false, {false, 3}},
      {"the third result", GAME, SELECT, 11, 0, {true, 3}, true, {false, 0}},
      {"too soon", GAME, SELECT, 12, 89, {true, 2}, false, {false, 2}},
      {"long enough, on to the next box", GAME, GAME, 12, 90, {true, 1}, true, {false, 0}},
  };

  Pro& pro = *launch().pro;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    // Starts the waiting time from zero, so the seconds away that follow are exactly the time
    // since the last ad. All of them stay below 900, which would restart the game.
    main().adManager->resetInterAdCondition();
    game().away(each.seconds);
    pro.setStageSelectNo(each.stage);
    pro.stageClearFlg = each.before.mark;
    pro.stageClearNum = each.before.clears;

    EXPECT_EQ(main().interAdCheckCallback(each.from, each.to), each.allowed);
    EXPECT_EQ((Progress{pro.stageClearFlg, pro.stageClearNum}), each.after);
  }
}

TEST_F(MainTest, TheBackKeyGoesUpOneScreenAndNeverLeavesTheApp) {
  SceneController& scenes = *launch().sceneController;
  main().pro->setStageSelectNo(1);
  changeTo(GAME);

  EXPECT_TRUE(game().stage().keyDown(rt::Key::Other));
  EXPECT_EQ(scenes.getStartClass(), GAME);

  // The second press falls into the running change and must be ignored. Obeyed, it would carry the
  // player on to the title.
  game().back();
  wait(10);
  game().back();  // The select scene is built by now, but has not started.
  settle();
  EXPECT_EQ(scenes.getStartClass(), SELECT);

  game().back();
  settle();
  EXPECT_EQ(scenes.getStartClass(), TITLE);

  // The key is taken even though there is no screen further up.
  EXPECT_TRUE(game().stage().keyDown(rt::Key::Back));
  EXPECT_EQ(scenes.getStartClass(), TITLE);
}

TEST_F(MainTest, ASecondEntryObjectLeavesTheGameAlone) {
  Main& first = launch();
  // Only the first entry object builds a game, and the instance pointer must not move to the
  // second.
  EXPECT_FALSE(rt::make<Main>()->sceneController);
  EXPECT_EQ(Main::getInstance(), &first);

  // The first object still handles the restart, and quitting clears the pointer.
  game().away(900);
  EXPECT_TRUE(game().logged("rebootCallback()"));
  game().quit();
  EXPECT_EQ(Main::getInstance(), nullptr);
}

// Most telling under the sanitizers, which see what a scene leaves behind.
TEST_F(MainTest, EverySceneIsFreedWhereverItsChangeIsInterrupted) {
  SceneController& scenes = *launch().sceneController;
  main().pro->setStageSelectNo(1);
  // The yardstick for leftovers: after each interrupted change the count must be back at this
  // number.
  const int childrenAtRest = main().numChildren();

  // Closing, built but not started, just started, and running.
  for (const int frames : {3, 12, 22, 60}) {
    for (const SceneClass next : {SELECT, GAME, GAME, sceneClassOf<SelectTestScene>(), TITLE}) {
      SCOPED_TRACE(next.name() + " after " + std::to_string(frames) + " frames");
      scenes.toScene(next);
      wait(frames);
      // A weak reference does not keep the scene alive, so it tells after the restart whether
      // something else does.
      const rt::WeakRef<rt::MovieClip> left(scenes.getStartScene());
      game().away(900);
      settle();

      EXPECT_EQ(scenes.getStartClass(), TITLE);
      EXPECT_FALSE(left);
      EXPECT_EQ(main().numChildren(), childrenAtRest);
    }
  }
}

}  // namespace
