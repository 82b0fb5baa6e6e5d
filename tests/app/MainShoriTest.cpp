/*
 * Tests the part of the game that measures the screen and follows the app in and out of
 * suspension. Devices are chosen before the game starts, since the visible area is worked out
 * then. Time is simulated, so long absences cost nothing, and a second start within a test finds
 * the save of the first.
 */
#include "app/MainShori.h"

#include <gmock/gmock.h>

#include "ads/AdManager.h"
#include "framework/SceneController.h"
#include "game/select/SelectScene.h"
#include "game/title/TitleScene.h"
#include "save/BaseSharedObject.h"
#include "support/GameTest.h"

namespace {

using namespace std::chrono_literals;

class MainShoriTest : public GameTest {
 protected:
  // Empty while no scene has started, for instance just after a restart.
  std::optional<SceneClass> startedClass() { return main().sceneController->getStartClass(); }
  std::int64_t saved(std::string_view key) { return main().so->data[key].toInt64(); }
};

TEST_F(MainShoriTest, WorksOutTheVisibleArea) {
  using enum rt::Platform;
  // The scale is pixels per stage unit and fractions of a unit are dropped: 1080 pixels over 640
  // units is 1.6875, and 1920 / 1.6875 = 1137.8 gives 1137. The first iPhone case would reach 1385
  // but is capped at 1270. The desktop keeps 640 x 1120 whatever its screen.
  const struct {
    rt::Platform platform;
    rt::PixelSize screen;
    int width;
    int height;
    int uncappedHeight;
    double scale;
  } cases[] = {
      {Ios, {1170, 2532}, 640, 1270, 1385, 1.828125},
      {Ios, {1536, 2048}, 840, 1120, 1120, 1536.0 / 840},
      {Android, {1080, 1920}, 640, 1137, 1137, 1080.0 / 640},
      {Android, {1280, 2240}, 640, 1120, 1120, 2},
      {Android, {1920, 1080}, 1991, 1120, 1120, 1080.0 / 1120},
      {Desktop, {1920, 1080}, 640, 1120, 1120, 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.screen.width << " x " << each.screen.height);
    useDevice({.platform = each.platform, .screen = each.screen});
    start();
    EXPECT_EQ(main().displayWidth, each.width);
    EXPECT_EQ(main().displayHeight, each.height);
    EXPECT_EQ(MainShori::originalDisplayHeight, each.uncappedHeight);
    EXPECT_DOUBLE_EQ(MainShori::screenScale, each.scale);
    EXPECT_FALSE(MainShori::kuroobiFlg);
  }
}

TEST_F(MainShoriTest, ForcedBlackBarsFrameTheVisibleAreaAboveEverything) {
  useDevice({.platform = rt::Platform::Ios, .screen = rt::PixelSize{1170, 2532}});
  // Static, and read while the game starts, so it is set before the launch.
  MainShori::USE_FILL_BLACK = true;
  launch().adManager->closeJishaZengamen();  // It has failed, and lies parked on top.
  const int count = main().numChildren();
  // The visible 1270 units, centred on a stage of 1120, run from -75 to 1195. Each bar therefore
  // laps one unit over the edge.
  EXPECT_EQ(main().childAt(count - 2).stageBounds(), (rt::Rect{0, -224, 640, 150}));
  EXPECT_EQ(main().childAt(count - 1).stageBounds(), (rt::Rect{0, 1194, 640, 150}));

  start();
  EXPECT_FALSE(MainShori::kuroobiFlg) << "the switch has leaked into the next game";
}

TEST_F(MainShoriTest, RestartsAtTheTitleAfter900SecondsAwayButNotAfter899) {
  launch();
  changeTo(sceneClassOf<SelectScene>());
  // One second below the limit the scene simply goes on.
  game().away(899);
  EXPECT_EQ(startedClass(), sceneClassOf<SelectScene>());

  game().away(900);
  settle();
  EXPECT_EQ(startedClass(), sceneClassOf<TitleScene>());

  game().away(900);
  EXPECT_EQ(startedClass(), std::nullopt) << "the title restarts too";
}

TEST_F(MainShoriTest, FollowsTheWindowsFocus) {
  useDevice({.platform = rt::Platform::Ios});
  launch();
  EXPECT_TRUE(host().keepAwake);
  EXPECT_EQ(host().audioMode, rt::AudioMode::Ambient);

  // Losing the focus sets the frame rate to 0, and the old rate has to be remembered for the
  // return.
  game().runtime().setActive(false);
  EXPECT_TRUE(main().chudanFlg);
  EXPECT_EQ(game().runtime().frameRate(), 0);
  EXPECT_FALSE(host().keepAwake);

  // A second suspension must not take the rate of 0 for the one to come back to.
  main().mainShori->deactivate(false);
  game().runtime().setActive(true);
  EXPECT_FALSE(main().chudanFlg);
  EXPECT_EQ(game().runtime().frameRate(), 24);
  EXPECT_TRUE(host().keepAwake);
}

TEST_F(MainShoriTest, ItsOwnSuspensionIgnoresTheFocusAndNeverRestarts) {
  launch();
  main().mainShori->deactivate();
  game().away(2000);
  EXPECT_TRUE(main().chudanFlg);

  main().mainShori->activate();
  EXPECT_FALSE(main().chudanFlg);
  // A restart would have left no started scene at this point, so finding the title shows that 2000
  // seconds away had no effect.
  EXPECT_EQ(startedClass(), sceneClassOf<TitleScene>());

  game().away(1);
  EXPECT_FALSE(main().chudanFlg) << "the focus counts again";
}

TEST_F(MainShoriTest, CountsOnlyActiveTimeAsPlayTimeAndSavesItAtExit) {
  start();
  host().advance(10'500);
  game().away(100);
  // The 100 seconds away are not counted, and the half second of play is cut off.
  EXPECT_EQ(saved("System.PlayTimeSec"), 10);

  host().setDate(host().date() - 1h);
  game().away(1);
  EXPECT_EQ(saved("System.PlayTimeSec"), 10) << "a clock set back adds nothing";

  host().advance(5'500);
  // Read before closing, because the time of the exit is what System.LastLaunch is expected to
  // hold.
  const auto closedAt = rt::epochSeconds();
  game().runtime().close();
  EXPECT_EQ(game().runtime().exitCode(), 0);
  EXPECT_TRUE(game().logged("[Main] exitCallback() @ アプリ終了。"));

  start();
  // Each stretch loses its own fraction: 10.5 and 5.5 seconds give 10 + 5 = 15, not 16.
  EXPECT_EQ(saved("System.PlayTimeSec"), 15);
  EXPECT_EQ(saved("System.LastLaunch"), closedAt);
}

TEST_F(MainShoriTest, MarksOnlyAnInstallationThatHasNotPingedAsNew) {
  start();
  EXPECT_EQ(saved("System.EventUserKubun"), 1);

  main().so->data.set("install", 1);
  // Clears the mark of the first start, so that a 1 found later could only have been set anew.
  main().so->data.set("System.EventUserKubun", 0);
  start();
  EXPECT_EQ(saved("System.EventUserKubun"), 0);
}

}  // namespace
