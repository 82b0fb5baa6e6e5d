/*
 * Checks which object of a clip tree the stage picks for a point, in what order pointer events
 * reach their listeners, and which text field takes typed text. The fixture's listeners write a
 * line to one shared list for each event they hear, so a test sends the stage a few presses and
 * releases and compares that list. Connections are kept in the fixture because a listener hears
 * events just as long as its connection lives.
 */
#include "runtime/display/ArtTest.h"
#include "runtime/display/TextField.h"

namespace rt {
namespace {

using testing::ElementsAre;
using Type = PointerEvent::Type;

class PointerTest : public ArtTest {
 protected:
  // The line is put together when the listener is connected, so a name given to the object later
  // would not show in it.
  void record(DisplayObject& object) {
    const std::pair<Type, std::string> kinds[]{{Type::Down, "down"},
                                               {Type::Up, "up"},
                                               {Type::Click, "click"},
                                               {Type::RollOver, "over"},
                                               {Type::RollOut, "out"}};
    for (const auto& [type, word] : kinds) {
      connections.push_back(
          object.onPointer(type, [this, line = word + ' ' + object.name()](const PointerEvent&) {
            heard.push_back(line);
          }));
    }
  }

  std::vector<Connection> connections;
  std::vector<std::string> heard;
};

TEST_F(PointerTest, TheTargetFollowsTheHitRules) {
  // The inner square of the ring runs the opposite way round to its outline, so it is a hole under
  // the nonzero rule as well. At 10,50 the order from the top is window, ring, under.
  const std::string art = R"(
    <rect data-name="under" width="100" height="100"/>
    <g data-name="over">
      <g data-name="ring"><path d="M0 0H100V100H0zM40 40V60H60V40z" fill-opacity="0"/></g>
    </g>
    <rect data-name="window" width="20" height="100" opacity="0"/>)";
  const auto deafen = [](MovieClip& clip) {
    clip.setPointerEnabled(false);
    clip.setPointerChildren(false);
  };
  // The turned case in numbers: a rotation of -90 with scale 2 takes x,y to 2y,-2x, so the point
  // 190,-190 comes from 95,95, inside the square of 100.
  const struct {
    const char* rule;
    std::function<void(MovieClip&)> arrange;
    Point at;
    const char* target;
  } cases[]{
      {"innermost and topmost", [](auto&) {}, {30, 30}, "ring"},
      {"through a hole", [](auto&) {}, {50, 50}, "under"},
      {"alpha 0 takes it", [](auto&) {}, {10, 50}, "window"},
      {"hidden takes nothing", [](auto& c) { c.child("over").hide(); }, {30, 30}, "under"},
      {"children off",
       [](auto& c) { c.child("over").setPointerChildren(false); },
       {30, 30},
       "over"},
      {"own switch does not recurse",
       [](auto& c) { c.child("over").setPointerEnabled(false); },
       {30, 30},
       "ring"},
      {"deaf art lets it through", [&](auto& c) { deafen(c.child("over")); }, {30, 30}, "under"},
      {"deaf art counts for its ancestor",
       [&](auto& c) { deafen(c.child("over")), c.child("under").hide(); },
       {30, 30},
       "root"},
      {"a hidden mask clips",
       [](auto& c) { c.child("over").setMask(&c.child("window")), c.child("window").hide(); },
       {30, 30},
       "under"},
      {"a mask is not hit",
       [](auto& c) { c.child("over").setMask(&c.child("window")); },
       {10, 30},
       "ring"},
      {"turned and scaled",
       [](auto& c) { c.child("under").setRotation(-90), c.child("under").setScale(2); },
       {190, -190},
       "under"},
      {"scaled to nothing", [](auto& c) { c.setScale(0); }, {0, 0}, ""},
  };
  for (const auto& [rule, arrange, at, target] : cases) {
    MovieClip& clip = show(art);
    clip.setName("root");
    arrange(clip);
    EXPECT_EQ(stage->targetAt(at).name(), target) << rule;
  }
}

TEST_F(PointerTest, EventsBubbleAndRollsComeFirst) {
  MovieClip& box = show(R"(<rect data-name="a" width="50" height="50"/>
                           <rect data-name="b" x="50" width="50" height="50"/>)");
  box.setName("box");
  for (MovieClip* clip : {&box, &box.child("a"), &box.child("b")}) record(*clip);

  stage->pointerDown({10, 10});
  // The press was on a and the release is on b, so nobody gets a click, not even the box that
  // holds both. The box is not left either, hence no "out box".
  stage->pointerUp({60, 10});
  EXPECT_THAT(heard, ElementsAre("over box", "over a", "down a", "down box", "out a", "over b",
                                 "up b", "up box"));
  stage->pointerDown({60, 10});
  // Cleared after the press, so that the list below starts with the release. This time both fall
  // on b, and the click follows the up.
  heard.clear();
  stage->pointerUp({70, 10});
  stage->pointerLeave();
  EXPECT_THAT(heard, ElementsAre("up b", "up box", "click b", "click box", "out b", "out box"));
}

TEST_F(PointerTest, AListenerMayTearDownTheTreeAndTheListenersAfterIt) {
  MovieClip& box = show(R"(<rect data-name="a" width="50" height="50"/>)");
  const WeakRef<MovieClip> weak(box);
  connections.push_back(box.child("a").onPointer(Type::Down, [&](const PointerEvent& event) {
    // This ends the very connection whose listener is running, and those made by record below. The
    // lambda goes on to use its captures, so the stage has to keep it alive until it returns.
    connections.clear();
    stage->removeAllChildren();
    // The box has left the stage but must outlive the event being delivered; the weak reference
    // below shows that it goes afterwards.
    EXPECT_EQ(event.target->parent(), &box);
  }));
  record(box.child("a"));
  record(box);
  stage->pointerDown({10, 10});
  EXPECT_THAT(heard, ElementsAre("over ", "over a"));
  EXPECT_FALSE(weak);
  stage->pointerUp({10, 10});
}

TEST_F(PointerTest, OnlyAPressedInputFieldTakesTypedAndPastedText) {
  auto& field =
      show(R"(<text data-name="t" y="20" data-width="100" data-input="4"/>)").child<TextField>("t");
  stage->textInput("x");
  stage->pointerDown({50, 15});
  // Of five characters and a line break the field keeps four characters: the break is dropped
  // without counting towards the limit.
  stage->textInput("あい\nうえお");
  EXPECT_EQ(field.text(), "あいうえ");
  stage->keyDown(Key::Backspace);
  stage->pointerDown({150, 150});
  stage->textInput("x");
  EXPECT_EQ(field.text(), "あいう");
}

}  // namespace
}  // namespace rt
