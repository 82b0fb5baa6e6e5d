/*
 * Feeds pointer gestures to registered objects and checks which callbacks run, in which order and
 * for how long. Pointer calls on the stage queue the callbacks, and a delivery or a waited frame
 * runs them, so tests can change registrations, flags or objects in between. The helpers write
 * every callback heard into one string, which is taken and emptied for each comparison. Further
 * tests cover the data kept for each object, namely keys, the click flag, the press in progress
 * and the tint.
 */
#include "framework/input/MyClickManager.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/SceneController.h"
#include "support/CanvasTest.h"
#include "util/Str.h"

namespace {

constexpr rt::Point ON{150, 150};
constexpr rt::Point OFF{400, 400};

class MyClickManagerTest : public CanvasTest {
 protected:
  // Covers 100 to 200 on both axes, so ON hits it at its own point 50, 50 and OFF misses it.
  rt::MovieClip& pad() { return block(*canvas, {0, 0, 100, 100}, {100, 100}); }

  rt::PointerListener note(const std::string& word) {
    // The word is captured by value, because the string passed in is gone by the time the callback
    // runs.
    return [this, word](const rt::PointerEvent&) { heard += word + " "; };
  }
  std::string takeHeard() { return Str::trim(std::exchange(heard, "")); }

  // Each callback notes its kind and the place of its registration in the list.
  void registerAll(rt::DisplayObject& object, std::string_view kinds) {
    int place = 0;
    for (const std::string& kind : Str::split(kinds, " ")) {
      // The number tells apart repeated kinds: "click out out" becomes click1, out2 and out3.
      const std::string number = std::to_string(++place);
      const auto callback = note(kind + number);
      if (kind == "click") clicks().addEventListener(object, callback);
      if (kind == "down") clicks().addEventListenerDown(object, callback);
      if (kind == "up") clicks().addEventListenerUP(object, callback);
      if (kind == "move") clicks().addEventListenerMove(object, callback);
      if (kind == "out") clicks().addEventListenerOut(object, callback);
      if (kind == "over") clicks().addEventListenerOver(object, callback);
      if (kind == "both") {
        clicks().addEventListenerDownUp(object, note("down" + number), note("click" + number));
      }
    }
  }

  std::string heard;
};

TEST_F(MyClickManagerTest, EachRegistrationHearsItsOwnGestures) {
  // What a row hears depends on the order of its kinds. "down up" hears its press and then the
  // release twice, while "up down" hears only the release. A lone "out" hears nothing, after a
  // click the first of two counts, and kinds that follow "both" add nothing.
  const struct {
    const char* kinds;
    const char* onTap;
    const char* onSlidingOffAndBack;
    const char* onStrayRelease;
  } cases[] = {
      {"click", "click1", "", ""},
      {"down", "down1", "down1", ""},
      {"up", "up1", "up1", "up1"},
      {"both", "down1 click1", "down1", ""},
      {"over", "over1", "over1 over1", "over1"},
      {"out", "", "", ""},
      {"move out", "", "", ""},
      {"click out out", "click1", "out2", ""},
      {"down up", "down1 up2 up2", "down1 up2", "up2"},
      {"up move", "up1 up1", "up1", "up1"},
      {"both click up", "down1 click1", "down1", ""},
      {"up down", "up1", "up1", "up1"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.kinds);
    auto& object = pad();
    registerAll(object, each.kinds);

    tap(ON);
    EXPECT_EQ(takeHeard(), each.onTap);

    // Takes the pointer off the pad first, so that the press is also a fresh arrival. That is why
    // "over" is heard twice: once on the press and once on the release after the slide.
    stage().pointerMove(OFF);
    stage().pointerDown(ON);
    stage().pointerMove(OFF);
    stage().pointerUp(ON);
    deliver();
    EXPECT_EQ(takeHeard(), each.onSlidingOffAndBack);

    // The press lands elsewhere, so the release alone reaches the pad. A click must not come of
    // it, but "up" and "over" are heard.
    stage().pointerDown(OFF);
    stage().pointerUp(ON);
    deliver();
    EXPECT_EQ(takeHeard(), each.onStrayRelease);
    // The next round puts its pad in the same place, and this one must not be left under it.
    object.removeFromParent();
  }
}

TEST_F(MyClickManagerTest, MoveRunsEveryFrameAwayFromTheWholePixelOfThePress) {
  auto& object = pad();
  std::vector<rt::Point> seen;
  clicks().addEventListenerMove(object, [&](const auto& event) { seen.push_back(event.local); });

  // While the pointer rests on the whole pixel of the press, no move is reported.
  stage().pointerDown(ON);
  wait(3);
  EXPECT_TRUE(seen.empty());
  stage().pointerMove({160, 170});
  wait(2);
  stage().pointerUp({160, 170});
  wait(2);
  EXPECT_EQ(std::exchange(seen, {}), (std::vector<rt::Point>{{60, 70}, {60, 70}}));

  // The press is remembered as a whole pixel, so at 150.5 the pointer counts as away from it at
  // once and every frame reports a move without any motion. The tests below use this to start
  // moves.
  stage().pointerDown({150.5, 150});
  wait(3);
  EXPECT_EQ(seen, std::vector<rt::Point>(3, {50.5, 50}));
}

TEST_F(MyClickManagerTest, ASuspensionEndsTheMovesButNotThePress) {
  registerAll(pad(), "click move");
  stage().pointerDown({150.5, 150});
  // Ends the moves that the press at 150.5 has set going; the release must still find its press
  // and make a click.
  clicks().moveTimerStopAll();
  wait(2);
  stage().pointerUp(ON);
  deliver();
  EXPECT_EQ(takeHeard(), "click1");
}

TEST_F(MyClickManagerTest, AMoveCallbackMayUnregisterItsObject) {
  auto& object = pad();
  // The 40 letters are too long for the space that common string types keep inside themselves.
  // Reading them after the object is unregistered shows that the running callback stays alive
  // until it returns. One run in three frames shows that the moves have ended.
  clicks().addEventListenerMove(object, [&, word = std::string(40, 'm')](const auto&) {
    clicks().removeEventListener(object);
    heard += word;
  });
  stage().pointerDown({150.5, 150});
  wait(3);
  EXPECT_EQ(heard, std::string(40, 'm'));
}

TEST_F(MyClickManagerTest, AScheduledCallOutlivesItsRegistrationAndKeepsItsOwnerAlive) {
  rt::Sprite& owner = block(*canvas, {});
  const rt::WeakRef<rt::Sprite> watch = owner;
  auto& object = block(owner, {100, 100, 100, 100});
  clicks().addEventListenerDown(object, [&](const auto&) { heard += watch ? "alive" : "gone"; });

  stage().pointerDown(ON);
  EXPECT_EQ(heard, "");
  // The call is already waiting and must still come, although its registration, its object and the
  // object's parent have all been taken away by then.
  clicks().removeEventListener(object);
  owner.removeAllChildren();
  owner.removeFromParent();
  wait(2);
  EXPECT_EQ(heard, "alive");
  // Once the call has run nothing holds the owner any more, so the reference made above must not
  // be used from here on.
  EXPECT_FALSE(watch);
}

TEST_F(MyClickManagerTest, AWaitingCallDoesNotKeepTheGameAlive) {
  const rt::WeakRef<Main> watch = main();
  // With the canvas deaf and the scene hidden, the press falls on the main object itself, so the
  // waiting call concerns the game as a whole.
  canvas->setPointerEnabled(false);
  main().sceneController->getStartScene()->hide();
  clicks().addEventListenerDown(main(), note("down"));
  stage().pointerDown(ON);
  game().kill();
  EXPECT_FALSE(watch);
}

TEST_F(MyClickManagerTest, ANewObjectInheritsNothingFromADeadOne) {
  // Memory of a freed object is often given to the next one. Twenty rounds make it likely that an
  // address comes up again, and what was kept for the dead object must not be found under it.
  for (int round = 1; round <= 20; ++round) {
    auto& object = pad();
    ASSERT_FALSE(clicks().hitCheck(object));
    clicks().setKey(object, round);
    object.removeFromParent();
  }
}

TEST_F(MyClickManagerTest, KeysBelongToTheTargetAlone) {
  auto& object = pad();
  // This block covers the pad, so the first tap has it as the target and reads 0 and 0. With the
  // children switched off the pad becomes the target and gives 7 and 3.
  block(object, {0, 0, 100, 100});
  std::vector<std::pair<int, int>> keys;
  clicks().setKey(object, 7);
  clicks().setKeySUB(object, 3);
  clicks().addEventListener(object, [&](const auto& event) {
    keys.emplace_back(clicks().getKey(event), clicks().getKeySUB(event));
  });
  tap(ON);
  object.setPointerChildren(false);
  tap(ON);
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{0, 0}, {7, 3}}));
}

TEST_F(MyClickManagerTest, RemovingAllClearsTheTargetAndForgetsItsPresentDescendants) {
  auto& target = pad();
  auto& grandchild = block(block(target, {}), {0, 0, 100, 100});
  auto& emigrant = block(target, {400, 400, 10, 10});
  for (auto* object : {&target, &grandchild, &emigrant}) registerAll(*object, "click");
  clicks().setKey(target, 5);
  // Moved out before the removal, this one is no longer a descendant and keeps its click.
  canvas->addChild(emigrant);

  clicks().removeEventListenerAll(target);
  tap(ON);
  EXPECT_EQ(takeHeard(), "");
  // The target loses its callbacks but keeps its key, whereas the grandchild is forgotten
  // altogether.
  EXPECT_EQ(clicks().getKey({.target = target}), 5);
  EXPECT_FALSE(clicks().hitCheck(grandchild));
  tap(OFF);
  EXPECT_EQ(takeHeard(), "click1");

  registerAll(target, "down");
  tap(ON);
  EXPECT_EQ(takeHeard(), "down1");
}

TEST_F(MyClickManagerTest, ADisabledOrCancelledPressRunsNoClick) {
  auto& object = pad();
  registerAll(object, "both");
  clicks().setClickFlg(object, false);
  tap(ON);
  EXPECT_EQ(takeHeard(), "");

  clicks().setClickFlg(object, true);
  stage().pointerDown(ON);
  // Switching the flag off in mid-press costs the click for good, even though the flag is on again
  // when the queued calls are delivered.
  clicks().setClickFlg(object, false);
  stage().pointerUp(ON);
  clicks().setClickFlg(object, true);
  stage().pointerDown(ON);
  EXPECT_TRUE(clicks().downCancel(object));
  // The first call has used up the press, so there is none left to cancel.
  EXPECT_FALSE(clicks().downCancel(object));
  stage().pointerUp(ON);
  deliver();
  EXPECT_EQ(takeHeard(), "down1 down1");
}

TEST_F(MyClickManagerTest, FindsAPressWhoseObjectHasMovedAway) {
  auto& object = pad();
  registerAll(object, "click");
  stage().pointerDown(ON);
  EXPECT_TRUE(clicks().is_down(object));
  EXPECT_EQ(clicks().searchUpErrorMC(), nullptr);
  // The pad now covers x 300 to 400 while the pointer is still at 150. The press no longer counts
  // as down on it, and the search reports the pad as the one whose release will go missing.
  object.setX(300);
  EXPECT_FALSE(clicks().is_down(object));
  EXPECT_EQ(clicks().searchUpErrorMC(), &object);
}

TEST_F(MyClickManagerTest, APressFrameClipShowsFrameTwoWhilePressed) {
  auto& clip = animation(*canvas);
  block(clip, {100, 100, 100, 100});
  clicks().addEventListener2(clip, note("click"));
  // Three ways to end a press, each of which must bring the clip back to frame 1. Only the release
  // also makes a click, so one is heard in the end.
  const std::function<void()> endings[] = {[&] { stage().pointerUp(ON); },
                                           [&] { stage().pointerMove(OFF); },
                                           [&] { clicks().downCancel(clip); }};
  for (const auto& endPress : endings) {
    stage().pointerDown(ON);
    wait(2);
    EXPECT_EQ(clip.currentFrame(), 2);
    endPress();
    wait(2);
    EXPECT_EQ(clip.currentFrame(), 1);
  }
  EXPECT_EQ(takeHeard(), "click");
}

TEST_F(MyClickManagerTest, APressReplacesTheTintUnlessTheObjectIsExempt) {
  constexpr rt::ColorTransform RED{1, 0, 0};
  auto& object = pad();
  registerAll(object, "click");
  clicks().setDownMeido(object, -0.25);
  object.setColorTransform(RED);
  stage().pointerDown(ON);
  // The tint is 1 - 0.25 = 0.75 on every channel, so it takes the place of the red instead of
  // darkening it, and the release leaves a neutral transform without bringing the red back.
  EXPECT_EQ(object.colorTransform(), (rt::ColorTransform{0.75, 0.75, 0.75}));
  stage().pointerUp(ON);
  EXPECT_TRUE(object.colorTransform().neutral());

  auto& clear = pad();
  clear.setAlpha(0);
  auto& dragged = pad();
  registerAll(dragged, "move");
  // The four exemptions: an object with alpha 0, one with a move registered, the main object and
  // the running scene.
  rt::Sprite* const exempt[] = {&clear, &dragged, &main(), main().sceneController->getStartScene()};
  for (rt::Sprite* each : exempt) {
    registerAll(*each, "click");
    clicks().setDefaultMeido(*each, 0.5);
    EXPECT_TRUE(each->colorTransform().neutral());
  }
}

}  // namespace
