/*
 * Plays the puzzle scene through scripted taps and checks what surrounds the box: the top row, the
 * banner, the tabs, the memo and the menu links. Most steps are text commands run by play(), after
 * which the display tree, the ad manager or the host is read directly. Names stand for display
 * objects, and @x,y is an offset from the middle of the stage.
 */
#include "game/play/GameScene.h"

#include <gmock/gmock.h>

#include "ads/AdManager.h"
#include "framework/SceneController.h"
#include "support/ProgressTest.h"

namespace {

using GameSceneTest = ProgressTest;

TEST_F(GameSceneTest, StageWithoutABoxClassLeadsBackToTheSelectScreen) {
  useStageFile(stageTable({"SAMPLE"}));
  launch().pro->setStageSelectNo(1);
  // The scene is entered directly, since it is expected to leave again at once for the select
  // screen.
  main().sceneController->toScene(sceneClassOf<GameScene>());
  play("until scene SelectScene\nexpect log BOX_SAMPLE_A");
  EXPECT_FALSE(main().adManager->isShownFooter());
}

TEST_F(GameSceneTest, TopRowFollowsTheTopOfATallScreen) {
  const auto heights = [&] {
    play("stage 1\ntap _memoBtn");
    std::vector<double> found;
    // The order matters: the first five entries are the ones that move on a tall screen. The last
    // two here, and the bottom edge added after the loop, stay where they are.
    for (const char* name : {"_menuBtn", "_hintBtn", "_resetBtn", "MemoPop._dialogMC._headerMC",
                             "_drawingRangeMC._hitAreaMC", "_memoBtn", "_footerMC"}) {
      found.push_back(game().find(name).stageBounds().y);
    }
    found.push_back(game().find("_drawingRangeMC._hitAreaMC").stageBounds().bottom());
    return found;
  };
  auto expected = heights();
  // The top of the drawing surface rises by 75 while its bottom stays, so the surface becomes 75
  // taller.
  for (int i = 0; i < 5; ++i) expected[i] -= 75;

  // The device is changed between the two measurements, and heights() enters stage 1 again each
  // time.
  useDevice({.platform = rt::Platform::Ios, .screen = rt::PixelSize{1170, 2532}});
  EXPECT_THAT(heights(), testing::Pointwise(testing::DoubleNear(1e-6), expected));
}

TEST_F(GameSceneTest, BannerShowsUntilTheResultAndAgainForTheNextBox) {
  play("stage 1\ntap @0,0\nexpect open");
  EXPECT_TRUE(main().adManager->isShownFooter());
  play("tap _clearBtn\nuntil visible _nextBtn");
  EXPECT_FALSE(main().adManager->isShownFooter());
  play("tap _nextBtn\nuntil scene GameScene\nexpect saved-at stageStatArr 2 3");
  EXPECT_TRUE(main().adManager->isShownFooter());
}

// With a gap of 1 the tap on the answer tab comes while the popup is still closing. It must leave
// the tab unselected; the same tap after the closing works.
TEST_F(GameSceneTest, TabPressedWhileItsPopupClosesIsDropped) {
  play(R"(stage 1
          tap _hintBtn
          wait 12
          gap 1
          tap HintAnserPop._dialogMC._closeBtn _answerBtn
          wait 12
          expect hidden HintAnserPop
          expect visible _answerBtn._notSelectedMC
          tap _answerBtn
          expect visible _answerBtn._selectingMC
          expect visible _logoAnserMC)");
}

TEST_F(GameSceneTest, MemoKeepsItsStrokesUntilTheyAreWiped) {
  play("stage 1\ntap _memoBtn");
  // The ink is the last child of the drawing range. The reference is used until the end, so it
  // also shows that closing the popup keeps the same object.
  const rt::DisplayObject& ink = *game().find<rt::Sprite>("_drawingRangeMC").children().back();
  play("tap @0,0");
  EXPECT_TRUE(ink.stageBounds().empty()) << "a tap draws no dot";

  // The stroke ends where it leaves the surface, and coming back does not resume it.
  play("press @-100,0\nmove @-50,300\nmove @-50,440\nmove @200,100\nmove @250,-100\nrelease");
  // The middle of the stage is x 320, so the offsets -100 and -50 become 220 and 270. The bottom
  // is the edge that the stroke crosses between the second and third points. A resumed stroke
  // would reach at least x 520.
  const rt::Rect stroke = ink.stageBounds();
  EXPECT_NEAR(stroke.x, 220, 3);
  EXPECT_NEAR(stroke.right(), 270, 3);
  EXPECT_NEAR(stroke.bottom(), 860, 3);

  play("tap MemoPop._dialogMC._closeBtn\nexpect hidden MemoPop\ntap _memoBtn");
  EXPECT_EQ(ink.stageBounds(), stroke);
  play("tap _deleteBtn");
  EXPECT_TRUE(ink.stageBounds().empty());
}

TEST_F(GameSceneTest, MenuSharesThisBoxAndLinksToTheFriendPage) {
  play("stage 7\ngap 14\ntap _menuBtn _shareMC._buttonMC");
  EXPECT_EQ(game().text("_shareTxt"), "Tavilune -タヴィルーン-\ncase 7\nアプリ→https://" +
                                          main().domain + "/qv-box\n#Tavilune #謎解き");
  play("gap 14\ntap SharePop._dialogMC._closeBtn _lineAtMC._buttonMC _friendAddBtn");
  EXPECT_THAT(host().openedLinks, testing::ElementsAre(testing::EndsWith("/qv-friend?178-banner")));
}

}  // namespace
