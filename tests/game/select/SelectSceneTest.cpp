/*
 * Tests the select screen: swipes over the carousel, the light on its boxes, the change of theme
 * and the banner for a finished theme. Some tests play the whole scene, while others create the
 * carousel or the banner alone and call play_loop() themselves, so that one call is one step.
 * count() measures both kinds, with either a frame or a single call as its step.
 */
#include "game/select/SelectScene.h"

#include <gmock/gmock.h>

#include "game/select/BoxMC.h"
#include "game/select/BoxRanMC.h"
#include "game/select/SelectTestScene.h"
#include "game/select/ThemeClearMC.h"
#include "support/ProgressTest.h"
#include "support/THEME_SAMPLE.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SelectSceneTest : public ProgressTest {
 protected:
  int centre() { return std::stoi(game().text("_stageNoTxt")); }

  // The frames that `step` takes to make the condition true.
  static int count(const std::function<void()>& step, const std::function<bool()>& condition) {
    int steps = 0;
    // The limit of 999 ends the loop when the condition never comes true, so the test fails
    // instead of hanging.
    for (; !condition() && steps < 999; ++steps) step();
    return steps;
  }
};

TEST_F(SelectSceneTest, TellsSwipesFromTapsAndFromSlowDrags) {
  visitSelect(4, 3);
  // The releases lie above the tap zones, so only a swipe moves the carousel.
  const struct {
    double travel;
    int heldFrames;
    // A swipe needs a travel of at least 100, so 99 does nothing. Moving left leads to the next
    // stage. The same 150 counts after 6 held frames but not after 10.
    int moves;
  } cases[] = {{-99, 0, 0}, {-100, 0, 1}, {100, 0, -1}, {-150, 6, 1}, {-150, 10, 0}};
  for (const auto& gesture : cases) {
    const int before = centre();
    game().press({320, 590});
    game().move({320 + gesture.travel, 590});
    wait(gesture.heldFrames);
    game().release();
    wait(2);
    EXPECT_EQ(centre() - before, gesture.moves) << gesture.travel << ", " << gesture.heldFrames;
  }
}

TEST_F(SelectSceneTest, TheCarouselDimsAndHidesBoxesByPlaceAndState) {
  launch();
  clearUpTo(22);
  pro().setStageSelectNo(23);
  const auto carousel = rt::make<BoxRanMC>();
  // The percentage of light on each box that is shown, by stage.
  const auto lights = [&] {
    std::string text;
    for (const auto& child : carousel->children()) {
      if (!child->visible()) continue;
      // The multiplier is rounded to a whole percentage, so 0.5 appears as 50.
      text += std::to_string(dynamic_cast<BoxMC&>(*child).getStageNo()) + ":" +
              std::to_string(std::lround(child->colorTransform().redMultiplier * 100)) + " ";
    }
    return text;
  };
  carousel->changeAllBoxBmp(5);
  // Stage 41 is the first of its theme and has only a right-hand neighbour. Both boxes are locked,
  // and even the one in the middle stays at 20.
  EXPECT_EQ(lights(), "41:20 42:20 ");
  carousel->changeAllBoxBmp(3);
  // Boxes stand 250 apart and stage 23 is the third of its theme, which gives 2 * 250 = 500.
  EXPECT_EQ(carousel->x(), -500);
  // An open box has full light in the middle and half beside it, while a locked one has 20.
  EXPECT_EQ(lights(), "22:50 23:100 24:20 ");

  carousel->startRight();
  EXPECT_EQ(lights(), "23:50 24:20 25:20 ");
  EXPECT_EQ(count([&] { carousel->play_loop(); }, [&] { return carousel->x() == -750; }), 8);
  // From stage 24 nine presses would lead to 33, but the carousel stops at 30, the last stage of
  // this theme.
  for (int press = 0; press < 9; ++press) carousel->startRight();
  EXPECT_EQ(carousel->getCenterStageNo(), 30);
}

TEST_F(SelectSceneTest, AThemeChangeSwapsTheSceneryOutOfSightAndDropsInput) {
  useStageFile(stageTable({"SAMPLE", "STAR", "SAMPLE"}));
  visitSelect(22, 4);
  const auto& sceneries = game().find<rt::Sprite>("_themeContainerMC").children();
  // Themes 1 and 3 use the same sample class, so both can be asked whether they are shown and
  // which calls they received.
  const rt::Ref first = dynamic_cast<THEME_SAMPLE*>(sceneries.front().get());
  const rt::Ref third = dynamic_cast<THEME_SAMPLE*>(sceneries.back().get());
  EXPECT_TRUE(first->shown() && first->child("_longMC").isPlaying());
  EXPECT_FALSE(third->shown() || third->child("_longMC").isPlaying());
  // Drops the calls made while the scene was being set up, so that only those of the theme change
  // are compared later.
  third->takeCalls();

  play("tap _themeSelectBtn\nwait 12\ngap 0\ntap _theme3Btn\nuntil visible _loadingMC 2");
  const auto frame = [&] { wait(); };
  EXPECT_EQ(count(frame, [&] { return third->shown(); }), 29 + 12);
  // At the moment of the swap the scenery lies wholly above the stage, with at least 75 to spare.
  EXPECT_LE(game().find("_themeWakuSetMC").stageBounds().bottom(), -75);
  EXPECT_FALSE(first->shown() || first->child("_longMC").isPlaying());
  EXPECT_THAT(third->takeCalls(), testing::StartsWith("reset finish1 "));

  game().tap("_rightHakoTouchBtn");
  EXPECT_EQ(count(frame, [&] { return game().visible("_startBtn"); }), 29 - 2);
  wait(3);
  // Theme 3 starts at stage 21. The tap during the change was dropped, or the middle would now be
  // 22.
  EXPECT_EQ(centre(), 21);
}

TEST_F(SelectSceneTest, AMissingSceneryLeadsBackToTheTitle) {
  useStageFile(stageTable({"SAMPLE", "NOWHERE"}));
  launch();
  changeTo(sceneClassOf<SelectScene>());
  EXPECT_EQ(game().sceneName(), "TitleScene");
  EXPECT_THAT(game().takeErrors(), ElementsAre(HasSubstr("NOWHERE")));
}

TEST_F(SelectSceneTest, TheBannerWaitsHoldsAndCanBeSkippedOnlyWhileInView) {
  launch();
  const auto banner = rt::make<ThemeClearMC>();
  const auto step = [&] { banner->play_loop(); };
  EXPECT_EQ(banner->x(), -banner->width());
  game().takeSounds();

  banner->startThemeClear();
  // The banner is not in view yet, so this skip is ignored and the full 12 steps still pass.
  banner->themeClearSkip();
  EXPECT_EQ(count(step, [&] { return banner->visible(); }), 12);
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_THEME_CLEAR"));
  count(step, [&] { return banner->x() == 0; });
  // The banner rests for 120 steps, and the one after them is the first to move it.
  EXPECT_EQ(count(step, [&] { return banner->x() < 0; }), 120 + 1);
  EXPECT_LE(count(step, [&] { return !banner->visible(); }), 10);

  banner->startThemeClear();
  // Stops while the banner is still sliding in, which is already enough for a skip to work.
  count(step, [&] { return banner->x() > -200; });
  banner->themeClearSkip();
  EXPECT_LE(count(step, [&] { return !banner->visible(); }), 10);
}

TEST_F(SelectSceneTest, ThePreviewStepsThroughTheStoreScenery) {
  launch();
  changeTo(sceneClassOf<SelectTestScene>());
  // The left button changes the picture in silence; the right one is what brings the sound.
  play("wait 3\ntap _leftBtn\nexpect unheard SE_THEME_STORE");
  EXPECT_TRUE(game().visible("_grandmother1MC"));
  play("tap _rightBtn\nexpect sound SE_THEME_STORE");
  EXPECT_FALSE(game().visible("_grandmother1MC"));
  EXPECT_TRUE(game().visible("_children2MC"));
}

}  // namespace
