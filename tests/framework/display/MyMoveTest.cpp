/*
 * Steps the mover by hand and checks where its object is, how many steps a motion takes and
 * whether the callback runs. A motion is set on an object and then advanced by play_loop until the
 * move flag is clear. One table covers the ordinary endings of glides, falls, lines and turns; the
 * other tests stop, replace or chain motions, or take the object away.
 */
#include "framework/display/MyMove.h"

#include "support/CanvasTest.h"

namespace {

class MyMoveTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    object = &block(*canvas, {});
  }

  int stepsToEnd() {
    int steps = 0;
    // The limit of 1000 keeps a motion that never ends from hanging the test.
    for (; mover.getMoveFlg() && steps < 1000; ++steps) mover.play_loop();
    return steps;
  }

  rt::DisplayObject* object = nullptr;
  MyMove mover;
  int ends = 0;
  const MyMove::Callback onEnd = [this] { ++ends; };
};

TEST_F(MyMoveTest, EveryMotionEndsExactlyInItsNumberOfSteps) {
  // Glides fit a distance that shrinks by the factor until it is below 1: 100 × 0.5^6 is 1.56 and
  // × 0.5^7 is 0.78, hence 7 steps. Turns count seconds at 24 frames, cut to whole steps: 0.2 × 24
  // = 4.8 gives 4, and 0.01 still gives 1. A turn to 270 reads back as -90.
  const struct {
    const char* name;
    std::function<void()> set;
    int steps;
    rt::Point end;
    double rotation = 0;
  } cases[] = {
      {"glide 0.8", [&] { mover.moveSet(*object, 60, 80, 0.8, onEnd); }, 21, {60, 80}},
      {"glide 0.5", [&] { mover.moveSet(*object, -100, 0, 0.5, onEnd); }, 7, {-100, 0}},
      {"glide 0.9", [&] { mover.moveSet(*object, 0, 100, 0.9, onEnd); }, 44, {0, 100}},
      {"glide in place", [&] { mover.moveSet(*object, 0, 0, 0.8, onEnd); }, 1, {}},
      {"fall", [&] { mover.moveSetGravity(*object, 50, 200, "", 5, onEnd); }, 24, {50, 200}},
      {"fall up", [&] { mover.moveSetGravity(*object, 0, -200, "", 5, onEnd); }, 24, {0, -200}},
      {"fall left", [&] { mover.moveSetGravity(*object, -200, 0, "", 5, onEnd); }, 24, {-200, 0}},
      {"line", [&] { mover.moveSetGradually(*object, 10, 1, 7.9, onEnd); }, 7, {10, 1}},
      {"line of no steps", [&] { mover.moveSetGradually(*object, 9, 0, 0, onEnd); }, 1, {9, 0}},
      {"turn", [&] { mover.moveRotationSet(*object, 270, 0.5, onEnd); }, 12, {}, -90},
      {"short turn", [&] { mover.moveRotationSet(*object, 100, 0.2, onEnd); }, 4, {}, 100},
      {"turn in no time", [&] { mover.moveRotationSet(*object, 45, 0.01, onEnd); }, 1, {}, 45},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    object->setPose({});
    ends = 0;
    each.set();
    // Setting a motion does not move the object yet; the first step does.
    EXPECT_EQ(object->position(), rt::Point{});
    EXPECT_EQ(stepsToEnd(), each.steps);
    // One step beyond the end must neither run the callback again nor move the object.
    mover.play_loop();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(object->position(), each.end);
    EXPECT_EQ(object->rotation(), each.rotation);
  }
}

TEST_F(MyMoveTest, AFallKeepsToOneAxisAndSoundsItsBounces) {
  mover.moveSetGravity(*object, 50, 200, "SE_HIT");
  std::vector<int> bounces;
  for (int step = 1; mover.isMoving(); ++step) {
    // The sideways part of the target, 50, is not approached on the way; the object takes it on
    // with the last step.
    EXPECT_EQ(object->x(), 0);
    mover.play_loop();
    if (!game().takeSounds().empty()) bounces.push_back(step);
  }
  EXPECT_EQ(bounces, (std::vector{11, 20, 23}));  // The fourth has no sound of its own.
}

TEST_F(MyMoveTest, AStoppedFallLeavesItsBouncesToTheNext) {
  mover.moveSetGravity(*object, 0, 200, "");
  for (int step = 1; step <= 20; ++step) mover.play_loop();
  mover.moveAllStop();
  mover.moveSetGravity(*object, 0, 400, "");
  // The bounces already used up are not given back: this fall takes 20 steps, against 24 for the
  // undisturbed ones in the table.
  EXPECT_EQ(stepsToEnd(), 20);
}

TEST_F(MyMoveTest, StoppingOrReplacingAMotionDropsItsCallback) {
  mover.moveSet(*object, 100, 0, 0.5, onEnd);
  mover.play_loop();
  // One step at 0.5 has brought the object to x 50, which is already the target here. So nothing
  // moves, and neither callback runs.
  mover.moveSetGravity(*object, 50, 0, "", 5, onEnd);
  EXPECT_FALSE(mover.isMoving());
  mover.moveAllStop();
  EXPECT_EQ(object->x(), 50);

  mover.moveSetGradually(*object, 80, 30, 3, onEnd);
  mover.play_loop();
  EXPECT_EQ(object->position(), (rt::Point{60, 10}));
  // The line is stopped after one step of three, yet the object is at its goal of 80, 30 below. A
  // stopped turn stays where it is: one of 4 steps towards 100 is 25.
  mover.moveAllStop();

  mover.moveRotationSet(*object, 100, 0.2, onEnd);
  mover.play_loop();
  EXPECT_EQ(mover.getMoveFlg(), 100);
  mover.moveAllStop();
  EXPECT_EQ(object->rotation(), 25);
  EXPECT_EQ(object->position(), (rt::Point{80, 30}));
  EXPECT_EQ(ends, 0);
}

TEST_F(MyMoveTest, ACallbackFindsTheMoverIdleAndMayStartTheNextMotion) {
  mover.moveSetGradually(*object, 10, 0, 2, [&] {
    EXPECT_FALSE(mover.isMoving());
    mover.moveSetGradually(*object, 10, 10, 3, onEnd);
  });
  // The callback sets the next motion before play_loop returns, so the flag is up again when the
  // loop looks at it, and 2 + 3 steps are counted.
  EXPECT_EQ(stepsToEnd(), 5);
  EXPECT_EQ(ends, 1);
}

TEST_F(MyMoveTest, GoesIdleInSilenceWhenItsObjectIsGone) {
  mover.moveSet(*object, 100, 0, 0.8, onEnd);
  object->removeFromParent();
  EXPECT_EQ(stepsToEnd(), 1);
  EXPECT_EQ(ends, 0);
}

}  // namespace
