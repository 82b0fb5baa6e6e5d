/*
 * Drives a scroller with real pointer events and steps its frame loop by hand, then compares the
 * content's y with worked-out positions. The fixture builds a masked container, a track and a
 * knob; fill() gives the content its height, drag() moves it and run() lets it glide or spring
 * back. Dragging moves the content during the pointer events themselves, while gliding, springing
 * and hiding rows need run().
 */
#include "framework/scroll/MyScroll.h"

#include <optional>

#include "support/CanvasTest.h"

namespace {

// The window runs from y 100 to 900, so content 2000 high rests between 100 and -1100. The knob's
// centre runs from 120 to 880.
class MyScrollTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    container = &canvas->addChild(rt::make<rt::Sprite>());
    container->setY(100);
    container->setMask(&block(*canvas, {0, 100, 400, 800}));
    track = &block(*canvas, {500, 100, 40, 800});
    // The block is drawn around its own origin, so the knob's y is its centre and stays 20 inside
    // each end of the track.
    knob = &block(*canvas, {-20, -20, 40, 40}, {520, 500});
    scroller.emplace(*container);
    scroller->toUseDepthMeter(*knob, *track);
    scroller->_start();
  }
  void TearDown() override {
    // The scroller works on sprites that belong to the canvas, so it goes before the base class
    // tears down.
    scroller.reset();
    CanvasTest::TearDown();
  }

  // Two rows with nothing between them, so that drags land on the touch area alone.
  void fill(double height) {
    first = &block(*container, {0, 0, 400, 50});
    last = &block(*container, {0, 0, 400, 50}, {0, height - 50});
    // The rows must be in place before the size is measured. Depth 1 is then the top of the
    // content and depth 0 its bottom.
    scroller->checkMySize();
    scroller->OrderDepth(1);
  }
  // Presses at y 300, moves through these heights and lets go.
  void drag(const std::vector<double>& heights) {
    stage().pointerDown({200, 300});
    for (const double y : heights) stage().pointerMove({200, y});
    stage().pointerUp(stage().pointer());
  }
  // Answers how far the content moved.
  double run(int frames = 1) {
    const double before = container->y();
    for (int frame = 0; frame < frames; ++frame) scroller->play_loop();
    return container->y() - before;
  }

  rt::Sprite* container = nullptr;
  rt::Sprite* track = nullptr;
  rt::Sprite* knob = nullptr;
  rt::Sprite* first = nullptr;
  rt::Sprite* last = nullptr;
  std::optional<MyScroll> scroller;
};

TEST_F(MyScrollTest, ADragBeginsAtElevenPixelsAndGlidesOnAfterTheRelease) {
  fill(2000);
  // 300 - 289.1 = 10.9 pixels is too short to start a drag. The next drag starts at 11 and then
  // counts the whole way: 100 - 31 = 69.
  drag({289.1});
  EXPECT_EQ(container->y(), 100);

  drag({289, 269});
  EXPECT_EQ(container->y(), 69);
  EXPECT_TRUE(scroller->isMoving());
  EXPECT_NEAR(run(), -18.4, 1e-9);
  EXPECT_NEAR(run(), -16.928, 1e-9);
  // The glide starts at the last move, 20 pixels, and keeps 0.92 of its speed each frame. Frame 55
  // still moves about 0.204; the next would move less than 0.2, so it stops.
  run(52);
  EXPECT_LE(run(), -0.2);
  EXPECT_EQ(run(), 0);
}

TEST_F(MyScrollTest, SpringsBackOntoEitherEnd) {
  fill(2000);
  drag({379, 380});
  // The content was pulled 80 past its top end, and the first frame takes back 0.115 of that, or
  // 9.2.
  EXPECT_NEAR(run(), -9.2, 1e-9);
  run(100);
  EXPECT_EQ(container->y(), 100);

  scroller->OrderDepth(0);
  drag({220});
  run(100);
  EXPECT_EQ(container->y(), -1100);
}

TEST_F(MyScrollTest, AfterARestingFingerItEasesBackAndStopsJustShort) {
  fill(2000);
  drag({379.5, 380});
  EXPECT_NEAR(run(), -9.2, 1e-9);
  EXPECT_NEAR(run(), -0.115 * 70.8, 1e-9);
  // Each frame covers 0.115 of what is left, and a step under 0.2 is not taken. That leaves less
  // than 0.2 / 0.115 = 1.74 pixels.
  run(100);
  EXPECT_GT(container->y(), 101.5);
  EXPECT_LT(container->y(), 101.74);
}

TEST_F(MyScrollTest, ADragEndsWhenThePointerLeavesAndNeverStartsAfterRemoval) {
  fill(2000);
  stage().pointerDown({200, 300});
  // x 450 is beyond the 400 wide window, which ends the drag, so coming back to y 200 moves
  // nothing.
  stage().pointerMove({450, 300});
  stage().pointerMove({200, 200});
  stage().pointerUp({200, 200});
  EXPECT_EQ(container->y(), 100);

  scroller->_remove();
  drag({120, 110});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(container->y(), 100);
  // Only the two rows from fill() are left in the container.
  EXPECT_EQ(container->numChildren(), 2);
  EXPECT_FALSE(clicks().hitCheck(*track));
}

TEST_F(MyScrollTest, AFurtherHandleDragsAStoppedScrollerToo) {
  fill(2000);
  scroller->addRegistHandler(block(*canvas, {0, 0, 400, 400}));
  scroller->_stop();
  drag({250});
  EXPECT_EQ(container->y(), 50);
  EXPECT_EQ(run(), 0);
}

TEST_F(MyScrollTest, ContentThatFitsStaysPutAndSoDoesTheKnob) {
  for (const bool empty : {true, false}) {
    if (!empty) fill(500);
    scroller->OrderDepth(0);
    drag({240});
    game().tap(rt::Point{520.5, 800});
    run(100);
    EXPECT_EQ(container->y(), 100);
    EXPECT_EQ(scroller->getNowPercent(), 1);
    EXPECT_EQ(knob->y(), 500);
  }
}

TEST_F(MyScrollTest, TheKnobFollowsTheContentAndTheTrackSetsIt) {
  fill(2000);
  EXPECT_EQ(knob->y(), 120);
  scroller->OrderDepth(1.5);
  // Depth 1.5 lies half of the 1200 pixel range above the top, at 100 + 600. The percentage and
  // the knob stop at their limit all the same.
  EXPECT_EQ(container->y(), 700);
  EXPECT_EQ(scroller->getNowPercent(), 1);
  EXPECT_EQ(knob->y(), 120);

  game().press({520, 120});
  // The knob has 760 pixels of travel, so 690 is (690 - 120) / 760 = 0.75 of the way and the
  // content goes to 100 - 0.75 * 1200 = -800.
  game().move({520, 690});
  EXPECT_EQ(container->y(), -800);
  game().move({520, 899});
  EXPECT_EQ(container->y(), -1100);
  EXPECT_EQ(knob->y(), 880);
}

TEST_F(MyScrollTest, StepButtonsWorkAndATrackNoLongerThanItsKnobDoesNot) {
  fill(2000);
  auto& stub = block(*canvas, {560, 100, 40, 40});
  scroller->toUseDepthMeter(*knob, stub, &block(*canvas, {0, 0, 50, 50}),
                            &block(*canvas, {100, 0, 50, 50}));
  game().tap(rt::Point{580.5, 120});
  // Two presses each way would cancel out. Starting at the limit of 1, one of them is lost, which
  // leaves a difference of one step, 0.05.
  for (const double x : {25, 125, 125, 25}) tap({x, 25});
  EXPECT_NEAR(scroller->getNowPercent(), 0.95, 1e-9);
  EXPECT_EQ(knob->y(), 120);
}

TEST_F(MyScrollTest, HidesClipsMoreThanTheirHeightOutsideTheWindow) {
  fill(2000);
  // The last row now starts at 1950 - 1000 = 950, exactly its own height of 50 below the window,
  // and still shows. One pixel further down hides it.
  container->setY(-1000);
  run();
  EXPECT_FALSE(first->visible());
  EXPECT_TRUE(last->visible());
  container->setY(-999);
  run();
  EXPECT_FALSE(last->visible());
}

}  // namespace
