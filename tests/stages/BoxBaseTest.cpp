/*
 * Checks what the boxes have in common: opening, resetting, the latches for buttons and drags, and
 * their removal. Input goes through the game as a player's would, and the tests count frames,
 * sounds and visible parts. TestLatchBox records its latches at each step, which gives the tests a
 * history to compare.
 */
#include "framework/input/MyClickManager.h"
#include "stages/BoxTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down what reaches its latches.
class TestLatchBox final : public BOX_BASE {
 public:
  void listenToKeys() { latchPushes(grid("_key{}{}MC", 1, 2).items(), buttonOutFlg); }
  void listenToDrags() { latchBoxDrags(); }

  // Reads the latches before the base class takes its step, so the record shows them as the input
  // left them.
  void play_loop() override {
    note("down", take(buttonDownFlg));
    note("up", take(buttonUpFlg));
    note("out", take(buttonOutFlg));
    note("touch", take(touchFlg));
    BOX_BASE::play_loop();
  }

  rt::Point dragged() const { return movePoint - touchPoint; }

  std::vector<std::string> heard;

 private:
  // Zero means that nothing is latched. A line equal to the last one is skipped, so a drag that
  // lasts many frames leaves a single "touch 2".
  void note(const std::string& latch, int value) {
    const std::string line = latch + " " + std::to_string(value);
    if (value != 0 && (heard.empty() || heard.back() != line)) heard.push_back(line);
  }
};

using BoxBase = BoxTest;

TEST_F(BoxBase, OpensOnceInTheLastStepOfASecondWhateverIsOrdered) {
  put(rt::makeClip("BOX_STAR_PUSH"));
  const rt::MovieClip& openArt = box->child("_hakoOpenMC");
  wait(10);
  press("_pushButtonHitAreaMC");
  // A reset ordered after the solving press must not stop the opening.
  box->boxResetOrder();

  EXPECT_EQ(framesUntilOpen(), SECOND - 1);
  EXPECT_FALSE(box->child("_hakoCloseMC").visible());
  EXPECT_TRUE(openArt.visible());
  EXPECT_EQ(openArt.currentFrame(), 1) << "the opening has waited for this moment";

  // Even with the flag cleared by hand the box does not open again: -1 stands for no opening, and
  // each sound is heard once.
  box->clearFlg = false;
  box->boxResetOrder();
  press("_pushButtonHitAreaMC");
  EXPECT_EQ(framesUntilOpen(), -1);
  EXPECT_EQ(openArt.currentFrame(), openArt.totalFrames());
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_SWITCH_DOWN", "SE_HAKO_OPEN"));
}

TEST_F(BoxBase, TwoOrdersMakeOneReset) {
  put(rt::makeClip("BOX_STAR_PANEL"));
  box->boxResetOrder();
  box->boxResetOrder();
  wait(3);

  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_SWITCH_UP"));
}

TEST_F(BoxBase, AResetDelayDropsOrdersAndEndsInOneReset) {
  put(rt::makeClip("BOX_STAR_PANEL"));
  // Pressing the panels from 1 to 6 hides the first one and starts the delay.
  for (char no : std::string("123456")) press(std::string("_panel") + no + "HitAreaMC");
  game().takeSounds();

  box->boxResetOrder();
  wait(SECOND - 1);
  EXPECT_FALSE(box->child("_panel1MC").visible());
  wait();
  EXPECT_TRUE(box->child("_panel1MC").visible());
  // The order given during the delay must not come through later, so two more seconds bring no
  // second sound.
  wait(2 * SECOND);
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_SWITCH_UP"));
}

TEST_F(BoxBase, HeldButtonsLatchTheirNumberAndTellSlidingOffFromReleasing) {
  const auto keys = rt::make<TestLatchBox>();
  keys->listenToKeys();
  put(keys);
  game().tap(placeOf("_key12MC"));
  // The drag leaves the first key while held, which gives "out 1" and no "up 1". Entering the
  // second key does not push it.
  game().drag({placeOf("_key11MC"), placeOf("_key12MC")});

  EXPECT_THAT(keys->heard, ElementsAre("down 2", "up 2", "down 1", "out 1"));
}

TEST_F(BoxBase, ADragOnDeafArtReachesTheBoxAndEndsWhereItLeaves) {
  const auto pad = rt::make<TestLatchBox>();
  pad->listenToDrags();
  put(pad);
  game().press(ORIGIN + rt::Point{0, 200});
  game().move(ORIGIN + rt::Point{30, 240});
  EXPECT_EQ(pad->dragged(), (rt::Point{30, 40}));
  // The finger is still down here. Leaving the box ends the drag, which gives "touch 3".
  game().move(ORIGIN + rt::Point{300, 240});

  EXPECT_THAT(pad->heard, ElementsAre("touch 1", "touch 2", "touch 3"));
}

TEST_F(BoxBase, RemovalLeavesNothingBehindAndSparesTheSharedPictures) {
  auto first = rt::makeClip("BOX_STAR_HOKUTO");
  const rt::WeakRef<rt::MovieClip> cell = first->child("_hokutoPanel9MC");
  dynamic_cast<BOX_BASE&>(*first)._remove();
  EXPECT_THAT(first->children(), IsEmpty());
  // The cell has to be checked before first is released, as the weak reference is empty after
  // that.
  EXPECT_FALSE(main().myClickManager->hitCheck(*cell.get()));
  first.reset();
  EXPECT_FALSE(cell);

  // A second box of the same kind still has its picture at full width, so removing the first did
  // not destroy what they share.
  put(rt::makeClip("BOX_STAR_HOKUTO"));
  EXPECT_EQ(box->child("_hokutoPanel9MC").width(), 112);
}

}  // namespace
