// A restless child gets the phone. TAVILUNE_RANDOM_EVENTS sets how many things it does in each
// test, and TAVILUNE_RANDOM_SEED which, and on what: seeds 1, 2 and 3 play on the desktop, iOS and
// Android, and so on round. These tests say most in the sanitizer build.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/input/MyClickManager.h"
#include "game/Pro.h"
#include "game/play/GameScene.h"
#include "runtime/display/Stage.h"
#include "stages/BOX_BASE.h"
#include "support/EveryBoxTest.h"

namespace {

int fromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value ? std::stoi(value) : otherwise;
}

int eventCount() { return fromEnvironment("TAVILUNE_RANDOM_EVENTS", 300); }
int seed() { return fromEnvironment("TAVILUNE_RANDOM_SEED", 1); }
drive::Options device() {
  constexpr std::array PLATFORMS{rt::Platform::Android, rt::Platform::Desktop, rt::Platform::Ios};
  return {.platform = PLATFORMS.at(seed() % PLATFORMS.size())};
}
std::string howToRepeat() {
  return fmt::format("TAVILUNE_RANDOM_SEED={} TAVILUNE_RANDOM_EVENTS={}", seed(), eventCount());
}

// Sends raw pointer events, so that any number of them can fall between two frames.
class RandomFinger {
 public:
  struct Action {
    double weight;
    std::function<void()> run;
  };

  // The finger aims at what lies under `root()`, and comes down only within `reach`.
  RandomFinger(drive::GameDriver& game, int salt, rt::Rect reach, std::function<rt::Sprite&()> root)
      : game(game), dice(seed() * 1000 + salt), reach(reach), root(std::move(root)) {}

  int upTo(int most) { return std::uniform_int_distribution(0, most)(dice); }

  void doOneOf(const std::vector<Action>& actions) {
    std::vector<double> weights;
    for (const Action& action : actions) weights.push_back(action.weight);
    actions[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(dice)].run();
  }

  void tap() { tapAt(aim()); }

  void tapAt(rt::Point point) {
    send(&rt::Stage::pointerDown, point);
    pause();
    lift();
  }

  // Goes to other controls, a short way along an axis, or anywhere. `meanwhile` interrupts it.
  void drag(const std::function<void()>& meanwhile = [] {}) {
    send(&rt::Stage::pointerDown, aim());
    for (int legs = upTo(2); legs >= 0; --legs) {
      const rt::Point from = game.stage().pointer();
      const double length = within({-160, 0, 320, 0}).x;
      const rt::Point ends[] = {aim(), from + rt::Point{length, 0}, from + rt::Point{0, length},
                                within({-40, -40, 720, 1200})};
      const rt::Point to = ends[upTo(3)];
      for (int moves = 1 + upTo(3), i = 1; i <= moves; ++i) {
        pause();
        send(&rt::Stage::pointerMove, from + (to - from) * (1.0 * i / moves));
      }
    }
    meanwhile();
    pause();
    lift();
  }

 private:
  void send(void (rt::Stage::*event)(rt::Point), rt::Point point) {
    const rt::DispatchScope scope;
    (game.stage().*event)(point);
  }

  void lift() {
    send(&rt::Stage::pointerUp, game.stage().pointer());
    pause();
  }

  // No time at all, a part of a frame, or a few frames.
  void pause() {
    const int length = upTo(4);
    if (length == 1) game.host().advance(2);
    if (length >= 2) game.host().stepFrames(length - 1);
  }

  rt::Point within(const rt::Rect& area) {
    std::uniform_real_distribution<double> share;
    return {area.x + area.width * share(dice), area.y + area.height * share(dice)};
  }

  // Mostly a registered control, else a named part, since many boxes test those for hits
  // themselves, else any point.
  rt::Point aim() {
    std::vector<rt::Rect> controls;
    std::vector<rt::Rect> parts;
    collect(root(), controls, parts);
    const int choice = upTo(9);
    const auto& areas = choice < 7 && !controls.empty() ? controls : parts;
    if (choice == 9 || areas.empty()) return within(reach);
    return within(areas[upTo(static_cast<int>(areas.size()) - 1)]);
  }

  void collect(const rt::Sprite& container, std::vector<rt::Rect>& controls,
               std::vector<rt::Rect>& parts) const {
    for (const auto& child : container.children()) {
      if (!child->visible() || !child->present()) continue;
      const bool isControl = Main::getInstance()->myClickManager->hitCheck(*child);
      if (isControl || (!child->name().empty() && &container == &root())) {
        const rt::Rect area = child->stageBounds().intersected(reach);
        if (!area.empty()) (isControl ? controls : parts).push_back(area);
      }
      if (const rt::Sprite* inner = child->asSprite()) collect(*inner, controls, parts);
    }
  }

  drive::GameDriver& game;
  std::mt19937 dice;
  const rt::Rect reach;
  const std::function<rt::Sprite&()> root;
};

using RandomInput = EveryBoxTest;

TEST_P(RandomInput, LeavesABoxThatResetsAndOpens) {
  SCOPED_TRACE(howToRepeat());
  constexpr rt::Rect BETWEEN_THE_BUTTONS{0, 170, 640, 750};
  constexpr int LONGEST_ANIMATION = 240;
  const drive::Stage& stage = GetParam();
  useDevice(device());
  game().launchAtStage(stage.no);
  RandomFinger finger(game(), stage.no, BETWEEN_THE_BUTTONS,
                      [&]() -> rt::Sprite& { return *game().gameScene()->box(); });
  const auto suspend = [&] { game().away(finger.upTo(600)); };
  // The second change overtakes the first, which spares building the select screen.
  const auto leave = [&] {
    game().back();
    game().enterStage(stage.no);
  };

  for (int event = 0, events = eventCount(); event < events; ++event) {
    // Leaving gives a fresh box, so the last stretch builds up a state for the reset to clear.
    const double leaving = event < events * 2 / 3 ? 0.5 : 0;
    finger.doOneOf({{56, [&] { finger.tap(); }},
                    {28, [&] { finger.drag(); }},
                    {8, [&] { wait(finger.upTo(30)); }},
                    {3, [&] { finger.tapAt(game().point("GameScene._resetBtn")); }},
                    {2, suspend},
                    {2, [&] { finger.drag(suspend); }},
                    {leaving, leave},
                    {leaving, [&] { finger.drag(leave); }}});
    if (leaving > 0 && game().boxIsOpen() && finger.upTo(9) == 0) leave();
  }

  const auto opens = [&] { return game().boxIsOpen(); };
  if (game().waitFor(opens, LONGEST_ANIMATION)) return;
  game().tap("GameScene._resetBtn");
  wait(LONGEST_ANIMATION / 2);
  play("include " + stage.script(".solution").string());
}

INSTANTIATE_TEST_SUITE_P(, RandomInput, everyBox(), boxTag);

class RandomScreens : public GameTest {};

TEST_F(RandomScreens, KeepTheGameRunningAndTheProgressWhole) {
  SCOPED_TRACE(howToRepeat());
  constexpr int FIRST_UNCLEARED = 10;
  useDevice(device());
  game().allowError("動画の表示に失敗した");  // The simulated video has a button for that.
  game().launchAtStage(FIRST_UNCLEARED);
  RandomFinger finger(game(), 0, {0, 0, 640, 1120},
                      [&]() -> rt::Sprite& { return game().stage(); });
  // No child would open a box, and the popups behind the clear button deserve a visit too.
  const auto openTheBox = [&] {
    if (game().gameScene() && game().gameScene()->box()) game().gameScene()->box()->clearFlg = true;
  };

  for (int event = 0, events = 10 * eventCount(); event < events; ++event) {
    finger.doOneOf({{70, [&] { finger.tap(); }},
                    {12, [&] { finger.drag(); }},
                    {12, [&] { wait(finger.upTo(60)); }},
                    {2, openTheBox},
                    {2, [&] { game().away(finger.upTo(600)); }},
                    {0.6, [&] { game().back(); }},
                    {0.2, [&] { finger.drag([&] { game().back(); }); }},
                    {0.2, [&] { game().away(16 * 60); }},
                    {0.1, [&] { game().start(); }}});
    ASSERT_EQ(game().runtime().exitCode(), std::nullopt) << "after event " << event;
  }

  game().launch();
  int stageNo = 1;
  while (Tables::isCleared(main().pro->checkStageStat(stageNo))) ++stageNo;
  EXPECT_GE(stageNo, FIRST_UNCLEARED);
  EXPECT_FALSE(Tables::isLocked(main().pro->checkStageStat(stageNo)));
  EXPECT_TRUE(Tables::isLocked(main().pro->checkStageStat(stageNo + 1)));
}

}  // namespace
