// The positions and races of the STORE boxes, which their play scripts cannot see or pin to a
// frame.

#include "runtime/display/Bitmap.h"
#include "stages/BoxTest.h"
#include "stages/store/GumTubes.h"
#include "stages/store/WordSearch.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(GumTubes, ABallGoesOnlyIntoAnEmptyTubeOrOntoItsColourWhereThereIsRoom) {
  // The last number in a list is the top ball. Tube 1 offers colour 1, which fits the empty tube 2
  // and tube 3. Tube 4 also ends in 1 but holds four balls already, and tube 5 ends in 2.
  GumTubes tubes({{1, 2, 1}, {}, {2, 1}, {2, 2, 2, 1}, {1, 2}});
  std::vector<int> open;
  for (int to = 1; to <= 5; ++to) {
    if (tubes.canMove(1, to)) open.push_back(to);
  }
  EXPECT_THAT(open, ElementsAre(2, 3));
  EXPECT_FALSE(tubes.move(2, 1)) << "an empty tube gives nothing";

  // Sorted asks for more than a single colour in each tube: a tube must also be either full or
  // empty.
  EXPECT_FALSE(GumTubes({{1, 1}, {1, 1}}).isSorted()) << "one colour, but not full";
  EXPECT_TRUE(GumTubes({{1, 1, 1, 1}, {}}).isSorted());
}

TEST(WordSearch, ATraceKeepsToNeighboursAndIsCutBackWhereItMeetsItself) {
  WordSearch board({{'A', 'B'}, {'D', 'C'}}, {"AD"});
  board.traceTo({1, 1});
  // {2, 2} touches {1, 1} only at a corner, so the trace refuses it.
  EXPECT_FALSE(board.traceTo({2, 2}));
  // Goes once round the square and back to the first letter, which cuts the trace down to that
  // letter alone and frees {1, 2}.
  for (Cell cell : {Cell{1, 2}, Cell{2, 2}, Cell{2, 1}, Cell{1, 1}}) board.traceTo(cell);
  EXPECT_EQ(board.stateOf({1, 2}), WordSearch::State::PANEL_NONE);

  board.traceTo({2, 1});
  EXPECT_TRUE(board.judge());
}

class StoreBox : public BoxTest {
 protected:
  int pictureOf(std::string_view name) const { return box->child<BasePanelMC>(name).getPanelNo(); }

  void tapPanel(int no, int times) {
    while (times-- > 0) game().tap(placeOf("_panel" + std::to_string(no) + "MC"));
  }

  // Leaves the finger on the last letter.
  void traceCake() {
    game().press(placeOf("_panel32MC"));
    for (auto name : {"_panel22MC", "_panel21MC", "_panel11MC"}) game().move(placeOf(name));
  }

  // Press and release arrive together, and the second step leaves room for whatever the first one
  // puts off.
  void tapBetweenTwoSteps(std::string_view name) {
    game().stage().pointerDown(placeOf(name));
    game().stage().pointerUp(placeOf(name));
    wait(2);
  }
};

TEST_F(StoreBox, GumKeepsTheFinishedSortInViewOnceOpen) {
  put(rt::makeClip("BOX_STORE_GUM"));
  const std::pair<int, int> moves[] = {{1, 5}, {3, 4}, {1, 3}, {2, 1}, {2, 1}, {3, 1}, {5, 3},
                                       {3, 5}, {4, 3}, {4, 1}, {5, 4}, {2, 5}, {2, 4}};
  const auto ball = [](int tube, int place) {
    return "_ball" + std::to_string(tube) + std::to_string(place) + "MC";
  };
  // Each pair moves one ball. Any place of a tube takes the tap, so the first place names the
  // source and the fourth the target, and the second of waiting lets the ball arrive before the
  // next tap.
  for (auto [from, to] : moves) {
    game().tap(placeOf(ball(from, 1)));
    game().tap(placeOf(ball(to, 4)));
    wait(SECOND);
  }
  ASSERT_GE(framesUntilOpen(), 0);

  // The balls are hidden, but each keeps the colour that it last showed.
  int emptyTubes = 0;
  for (int tube = 1; tube <= 5; ++tube) {
    const auto& sorted =
        box->child<rt::MovieClip>("_hakoOpenMC._sortedTube" + std::to_string(tube) + "MC");
    // In a sorted tube each ball has the same colour, so the fourth place speaks for the whole
    // tube, and 0 there means an empty one.
    const int colour = pictureOf(ball(tube, 4));
    EXPECT_FALSE(box->child(ball(tube, 1)).visible());
    EXPECT_EQ(sorted.visible(), colour != 0) << "tube " << tube;
    if (colour == 0) {
      ++emptyTubes;
    } else {
      EXPECT_EQ(sorted.currentFrame(), colour) << "tube " << tube;
    }
  }
  // Guards the loop above, which would also pass if each tube read as empty.
  EXPECT_EQ(emptyTubes, 1);
}

TEST_F(StoreBox, GumsFingerPointsAtTheFirstBallWithoutCoveringItsHeart) {
  put(rt::makeClip("BOX_STORE_GUM"));
  const rt::DisplayObject& ball = box->child("_ball11MC");
  const rt::DisplayObject& finger = box->child("_tapHandMC");
  ASSERT_EQ(pictureOf("_ball11MC"), 1);
  // The empty point is the finger clip's own origin, which is its tip.
  EXPECT_TRUE(ball.stageBounds().contains(finger.localToStage({})))
      << "a tap on the fingertip misses";

  // The finger alone, drawn over the ball's square with the ball's centre in the middle.
  constexpr int HEART_RADIUS = 21;  // The heart lies within this of the ball's centre.
  const int size = static_cast<int>(ball.width());
  // Shifts the ball's centre to the middle of the picture. It is applied after the finger's own
  // matrix, so the finger keeps the place it has relative to the ball.
  const auto placing = rt::Matrix::translation(size / 2.0 - ball.x(), size / 2.0 - ball.y());
  const auto picture =
      rt::BitmapData::drawn(finger, size, size, placing * finger.matrix())->pixels();
  int covered = 0;
  for (int i = 0; i < std::ssize(picture); ++i) {
    // The pixels run row by row, and the half addresses a pixel's centre: in a picture 50 wide,
    // index 103 is the point 3.5, 2.5.
    const rt::Point at{i % size + 0.5, i / size + 0.5};
    // The top eight bits are the pixel's alpha, so even a faint edge counts as covering.
    covered += picture[i] >> 24 != 0 && rt::distance(at, {size / 2.0, size / 2.0}) < HEART_RADIUS;
  }
  EXPECT_EQ(covered, 0) << "pixels of the finger or its rings over the heart";
}

TEST_F(StoreBox, SearchDoesNotJudgeAnOldTraceAgain) {
  put(rt::makeClip("BOX_STORE_SEARCH"));
  traceCake();
  game().release();
  // Clears the sounds of the first judgement; a repeated one would be heard in the list below.
  game().takeSounds();
  tapBetweenTwoSteps("_panel55MC");
  EXPECT_EQ(pictureOf("_panel32MC"), 2);
  EXPECT_THAT(game().takeSounds(), IsEmpty());

  // With the found word cancelled, judging the old trace again would find it anew and bring its
  // cancel button back.
  tapBetweenTwoSteps("_cancel1MC");
  tapBetweenTwoSteps("_panel55MC");
  EXPECT_FALSE(box->child("_cancel1MC").visible());
}

TEST_F(StoreBox, SearchForgetsATraceAtAResetOrWhenItsReleaseIsLost) {
  put(rt::makeClip("BOX_STORE_SEARCH"));
  traceCake();
  // The release and the next press share one step, so the release never gets judged. The new press
  // must drop the old letters and start a trace of its own.
  game().stage().pointerUp(placeOf("_panel11MC"));
  game().stage().pointerDown(placeOf("_panel55MC"));
  wait();
  EXPECT_EQ(pictureOf("_panel22MC"), 0);
  EXPECT_EQ(pictureOf("_panel55MC"), 1);

  box->boxResetOrder();
  wait();
  game().takeSounds();
  // The reset has ended the trace, so this release has nothing to judge and stays silent.
  game().stage().pointerUp(placeOf("_panel55MC"));
  wait();
  EXPECT_THAT(game().takeSounds(), IsEmpty());
}

TEST_F(StoreBox, CoinStripsStopAtBothEndsAndStayWhereTheyAreLeft) {
  put(rt::makeClip("BOX_STORE_COIN"));
  const rt::MovieClip& strip = box->child("_coinStick2MC");
  const auto at = [&](double y) { return ORIGIN + rt::Point{strip.x(), y}; };
  game().press(at(60));
  game().move(at(200));
  // The finger asks for 140 down, but the strip stops at 300. The drag then goes on in the same
  // press to the other stop.
  EXPECT_EQ(strip.y(), 300);
  game().move(at(-160));
  game().release();
  EXPECT_EQ(strip.y(), -133 + strip.height());
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_PAPER_SLIDE"));

  game().press(at(-100));
  game().move(at(-60));
  game().release();
  // The second drag moves 40 down from where the first one ended: -133 becomes -93.
  EXPECT_EQ(strip.y(), -93 + strip.height());
}

TEST_F(StoreBox, NumberTakesABasketsPacksInEitherOrder) {
  put(rt::makeClip("BOX_STORE_NUMBER"));
  tapPanel(1, 2);
  tapPanel(2, 2);
  tapPanel(3, 6);
  tapPanel(4, 1);
  EXPECT_NE(framesUntilOpen(), -1);
}

TEST_F(StoreBox, IceBarsRiseByALevelAndSinkFromTheTop) {
  put(rt::makeClip("BOX_STORE_ICE"));
  const rt::MovieClip& melon = box->child("_ice1MC");
  const rt::MovieClip& soda = box->child("_ice2MC");
  const double bottom = soda.y();
  // The melon bar starts three levels of 86 up, 258 above the bottom where the soda bar rests.
  EXPECT_EQ(melon.y(), bottom - 3 * 86);

  game().tap(placeOf("_button2MC"));
  wait(SECOND);
  // One tap moves both bars: melon is at its top level and drops all the way, while soda climbs a
  // single level.
  EXPECT_EQ(melon.y(), bottom);
  EXPECT_EQ(soda.y(), bottom - 86);
}

}  // namespace
