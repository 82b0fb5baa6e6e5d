// What the STAR boxes do not show of the families: taps on the whole box, and flicks.

#include "stages/BoxTest.h"
#include "stages/families/FlickSlideBox.h"
#include "stages/families/SwapBox.h"
#include "stages/families/TapCycleBox.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Offsets from the box's origin, as tap() takes them. FIRST_AND_SECOND lies where panels 1 and 2
// overlap, which shows how far one tap reaches.
constexpr rt::Point FIRST{-120, 0};
constexpr rt::Point FIRST_AND_SECOND{-50, 0};
constexpr rt::Point SECOND_ALONE{20, 0};
constexpr rt::Point THIRD{150, 0};
constexpr rt::Point NO_PANEL{0, 200};

// Two taps solve it: panel 1 goes from 1 to 2, and panel 3 wraps from 2 to 0.
struct TestTapBox final : TapCycleBox {
  TestTapBox() : TapCycleBox({.sound = "SE_PUT", .start = {1, 1, 2}, .answer = {2, 1, 0}}) {
    latchBoxTaps();
  }
};

struct TestSwapBox final : SwapBox {
  TestSwapBox()
      : SwapBox({.marker = "_selectMC",
                 .markerOffset = {0, -30},
                 .start = {2, 0, 1},
                 .answer = {0, 1, 2}}) {
    latchBoxTaps();
  }
  // Ignores the outcome, so the flag alone decides whether a tap goes on to the next panel under
  // it.
  bool tapGoesOnAfter(Outcome) const override { return reachesEveryPanel; }

  bool reachesEveryPanel = false;
};

// Piece 1 has to reach the bottom right.
struct TestFlickBox final : FlickSlideBox {
  TestFlickBox()
      : FlickSlideBox({.referencePoint = {-100, -100},
                       .cellSize = 100,
                       .start = {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}}}) {}
  // Cells count from 1. Piece 1 starts at (1,1), drawn at (-100, -100), and needs one slide right
  // and one down.
  bool isSolved() const override { return board.at({3, 3}) == 1; }
};

class Family : public BoxTest {
 protected:
  std::vector<int> shown() const {
    std::vector<int> numbers;
    for (const char* name : {"_panel1MC", "_panel2MC", "_panel3MC"}) {
      numbers.push_back(box->child<BasePanelMC>(name).getPanelNo());
    }
    return numbers;
  }

  rt::Point piecePosition() const { return box->child("_panel1MC").position(); }
  void flickPiece(rt::Point offset) {
    game().flick(placeOf("_panel1MC"), offset);
    // Long enough for a slide to land before the next flick.
    wait(10);
  }
};

TEST_F(Family, ATapStepsOnlyTheFirstPanelUnderIt) {
  put(rt::make<TestTapBox>());
  tap(NO_PANEL);
  EXPECT_THAT(game().takeSounds(), IsEmpty());
  tap(FIRST_AND_SECOND);
  EXPECT_THAT(shown(), ElementsAre(2, 1, 2));
  EXPECT_EQ(framesUntilOpen(), -1);

  tap(THIRD);
  // The tap before has solved the box, so panel 2 must keep its 1.
  tap(SECOND_ALONE);
  EXPECT_THAT(shown(), ElementsAre(2, 1, 0)) << "a solved box takes no more taps";
  EXPECT_GT(framesUntilOpen(), 0);
}

TEST_F(Family, ASelectionOutlastsAStrayTapAndEndsInAnExchange) {
  put(rt::make<TestSwapBox>());
  const rt::MovieClip& marker = box->child("_selectMC");
  tap(FIRST_AND_SECOND);
  tap(NO_PANEL);
  EXPECT_TRUE(marker.visible());
  // Panel 1 lies at (-90, 0), and the marker offset lifts the marker by 30.
  EXPECT_EQ(marker.position(), (rt::Point{-90, -30}));

  tap(THIRD);
  // Panels 1 and 3 trade numbers, turning 2, 0, 1 into 1, 0, 2. Exchanging panels 2 and 1 then
  // gives the answer.
  EXPECT_THAT(shown(), ElementsAre(1, 0, 2));
  EXPECT_FALSE(marker.visible());
  tap(SECOND_ALONE);
  tap(FIRST);
  EXPECT_GT(framesUntilOpen(), 0);
}

TEST_F(Family, ASwapBoxMayLetOneTapReachEveryPanelUnderIt) {
  const auto swap = rt::make<TestSwapBox>();
  swap->reachesEveryPanel = true;
  put(swap);
  tap(FIRST_AND_SECOND);

  // One tap selects panel 1 and, going on to panel 2, exchanges the two.
  EXPECT_THAT(shown(), ElementsAre(0, 2, 1));
}

TEST_F(Family, AFlickMustPassTwentyPixelsAndSidewaysComesFirst) {
  put(rt::make<TestFlickBox>());
  // Exactly 20 pixels is too short. The upward flick is long enough, but the piece is already at
  // the top edge, so it neither moves nor sounds.
  flickPiece({20, 20});
  flickPiece({0, -40});
  EXPECT_EQ(piecePosition(), (rt::Point{-100, -100}));
  EXPECT_THAT(game().takeSounds(), IsEmpty());

  // Both directions pass 20, and sideways wins although the downward part is longer.
  flickPiece({21, 22});
  EXPECT_EQ(piecePosition(), (rt::Point{100, -100}));
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_WOOD_TAP"));
  flickPiece({0, 21});
  EXPECT_GT(framesUntilOpen(), 0);
}

TEST_F(Family, ASlowDragIsNoFlick) {
  put(rt::make<TestFlickBox>());
  game().press(placeOf("_panel1MC"));
  // Half a second passes before the finger moves, so even a move of 100 pixels each way must not
  // count.
  wait(SECOND / 2);
  game().move(ORIGIN);
  wait(10);

  EXPECT_EQ(piecePosition(), (rt::Point{-100, -100}));
}

TEST_F(Family, AResetWaitsForTheSlideToLand) {
  put(rt::make<TestFlickBox>());
  game().flick(placeOf("_panel1MC"), {60, 0});
  box->boxResetOrder();
  wait();
  // A reset taken at once would have put the piece back at -100; instead it is still sliding
  // right.
  EXPECT_GT(piecePosition().x, 0);
  wait(10);
  EXPECT_EQ(piecePosition(), (rt::Point{-100, -100}));
}

TEST(SlideBoard, APieceGoesAsFarAsItsMostHinderedCell) {
  constexpr int W = SlideBoard::WALL;
  SlideBoard board({{1, 0, 0, 0, 0},  //
                    {1, 1, 0, 0, 2},  //
                    {0, 0, 0, W, 0}});
  EXPECT_EQ(board.pieceCount(), 2);

  EXPECT_EQ(board.slide(1, Direction::Left), 0) << "the edge";
  // The cell at (2,2) has two free cells before piece 2, fewer than the others have, and so limits
  // the whole piece. Its own cells do not block it.
  EXPECT_EQ(board.slide(1, Direction::Right), 2) << "another piece";
  // The cell at (2,4) stands on the wall, which holds the piece although (3,3) is free.
  EXPECT_EQ(board.slide(1, Direction::Down), 0) << "a wall under one cell";
  EXPECT_EQ(board, SlideBoard({{0, 0, 1, 0, 0},  //
                               {0, 0, 1, 1, 2},  //
                               {0, 0, 0, W, 0}}));
  EXPECT_EQ(board.firstCellOf(1), (Cell{1, 3}));
}

}  // namespace
