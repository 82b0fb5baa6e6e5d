/*
 * Presses a single button through the stage and checks its scale, touch area, guard time, key and
 * sound. The fixture places the button and offers an action that counts, and most tests register
 * it, let the guard run out and then tap. Pointer calls on the stage only queue the handlers,
 * which run on delivery, and some tests use that gap to take the button away in between.
 */
#include "framework/input/ButtonManager.h"

#include "framework/display/Tutility.h"
#include "support/CanvasTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr rt::Point CENTRE{300, 300};

class ButtonManagerTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // The art lies around the button's own origin, so it covers x 200 to 400 and y 250 to 350 on
    // the stage.
    button = &block(*canvas, {-100, -50, 200, 100}, CENTRE);
  }

  ButtonManager& buttons() { return *main().buttonManager; }
  rt::PointerListener count() {
    return [this](const rt::PointerEvent&) { ++actions; };
  }
  // Registers the button and waits out its guard.
  void arm(rt::PointerListener action, int key = ButtonManager::NO_KEY) {
    buttons().addEventListenerDownUp(*button, std::move(action), 0.9, key);
    // Presses are refused for the first 100 ms after registration, so a tap right away would do
    // nothing.
    host().advance(100);
  }

  rt::MovieClip* button = nullptr;
  int actions = 0;
};

TEST_F(ButtonManagerTest, ShrinksKeepsItsTouchAreaAndSoundsAfterTheAction) {
  // At 0.9 the art reaches only to 300 + 90 = 390. A release at 398 misses the shrunken art and
  // counts only because the touch area keeps its full size.
  constexpr rt::Point NEAR_EDGE{398, 300};
  arm([&](const auto&) {
    ++actions;
    // The scale is already back and the sound still to come when the action runs.
    EXPECT_EQ(button->scaleX(), 1);
    EXPECT_THAT(game().takeSounds(), IsEmpty());
  });
  stage().pointerDown(NEAR_EDGE);
  host().advance(250);
  EXPECT_EQ(button->scaleX(), 0.9);
  EXPECT_EQ(button->scaleY(), 0.9);
  stage().pointerUp(NEAR_EDGE);
  deliver();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(buttons().getTimeSa(*button), 250);
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_BUTTON"));
}

TEST_F(ButtonManagerTest, TheGuardCountsFromRegistrationAndFromAcceptedPresses) {
  buttons().addEventListenerDownUp(*button, count());
  // The press at 180 comes 80 ms after the accepted one and is refused. The one at 260 is 80 ms
  // after that refusal but 160 after the accepted press, and it counts, so a refused press does
  // not restart the guard.
  const struct {
    int handledAt;
    int actions;
  } taps[] = {{99, 0}, {100, 1}, {180, 1}, {260, 2}, {359, 2}, {360, 3}};
  int now = 0;
  for (const auto& each : taps) {
    // Stops 1 ms short, because the tap itself takes up the last millisecond before it is handled.
    host().advance(each.handledAt - 1 - now);
    tap(CENTRE);
    now = each.handledAt;
    EXPECT_EQ(actions, each.actions) << "at " << now << " ms";
  }
}

TEST_F(ButtonManagerTest, SlidingOffRestoresTheRegisteredScaleAndRunsNothing) {
  button->setScaleX(-2);
  arm(count());
  // This change after registration is ignored: the press gives -2 × 0.9 = -1.8, and sliding off
  // brings back -2 and 1.
  button->setScale(3);
  game().press(CENTRE);
  EXPECT_EQ(button->scaleX(), -1.8);
  game().move({300, 900});
  game().release();
  EXPECT_EQ(button->scaleX(), -2);
  EXPECT_EQ(button->scaleY(), 1);
  EXPECT_EQ(actions, 0);
  EXPECT_THAT(game().takeSounds(), IsEmpty());
}

TEST_F(ButtonManagerTest, EachVariantLaysTheTouchAreaItsOwnWay) {
  const struct {
    decltype(&ButtonManager::addEventListenerDownUp) add;
    double top;
  } variants[] = {{&ButtonManager::addEventListenerDownUp, -20},
                  {&ButtonManager::addEventListenerDownStandard, -40},
                  {&ButtonManager::addEventListenerUpStandard, 0}};
  // Default arguments do not come with a member pointer, so the call below spells out the scale
  // and the key. The clip of 40 by 20 at scale 2 gets an area of 80 by 40, centred across, with
  // only the top differing.
  for (const auto& [add, top] : variants) {
    auto& clip = block(*canvas, {0, 0, 40, 20});
    clip.setScale(2);
    (buttons().*add)(clip, count(), 1, ButtonManager::NO_KEY);
    EXPECT_EQ(clip.childAt(0).localBounds(), (rt::Rect{-40, top, 80, 40}));
  }
}

TEST_F(ButtonManagerTest, TheActionReadsTheKeyEvenWithTheChildrenSwitchedOn) {
  block(*button, {-10, -10, 20, 20});
  int key = 0;
  arm([&](const auto& event) { key = clicks().getKey(event); }, 4);
  // With its children on, the block inside the button could become the target of the tap, yet the
  // action must still read the button's key.
  Tutility::toEnabled(*button, true);
  tap(CENTRE);
  EXPECT_EQ(key, 4);
}

TEST_F(ButtonManagerTest, PlaysTheChosenSoundOrNone) {
  arm(count());
  // An empty name mutes the button. The later call without a name takes the standard sound, which
  // has been changed just before it.
  buttons().changeSoundEfect(*button, "");
  game().tap(CENTRE);
  buttons().setStandardSeStr("SE_KNOCK");
  buttons().changeSoundEfect(*button);
  game().tap(CENTRE);
  EXPECT_EQ(actions, 2);
  EXPECT_THAT(game().takeSounds(), ElementsAre("SE_KNOCK"));
}

TEST_F(ButtonManagerTest, AnActionThatReleasesItsButtonFinishesInSilence) {
  // The vector belongs to the action itself and is read after the release, so the action must stay
  // alive until it has returned, even though its registration is gone.
  arm([this, one = std::vector{1}](const auto&) {
    buttons().removeEventListenerAll();
    actions += one.front();
  });
  game().tap(CENTRE);
  game().tap(CENTRE);
  EXPECT_EQ(actions, 1);
  EXPECT_THAT(game().takeSounds(), IsEmpty());
}

TEST_F(ButtonManagerTest, HandlersThatArriveAfterTheButtonWasReleasedDoNothing) {
  arm(count());
  stage().pointerDown(CENTRE);
  stage().pointerUp(CENTRE);
  // Both handlers are queued but have not run, and must find out on delivery that the button is no
  // longer registered.
  buttons().removeEventListenerSingle(*button);
  button->removeFromParent();
  deliver();
  EXPECT_EQ(actions, 0);
}

TEST_F(ButtonManagerTest, AnIgnoredPressThatNeverEndedDoesNotSwallowTheNextTap) {
  buttons().addEventListenerDownUp(*button, count(), 0.9);
  stage().pointerDown(CENTRE);
  // The press falls within the guard and is cancelled without a release. Nothing of it may be left
  // that would take the later tap for its end.
  clicks().downCancel(*button);
  host().advance(200);
  tap(CENTRE);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(button->scaleX(), 1);
}

}  // namespace
