/*
 * Pins down the order and the frame timing in which the controller takes scenes through their
 * life. Probe scenes append each call they get to one shared list, and the tests ask for a change,
 * wait some frames and compare what was added since the last look. A change closes the curtain,
 * swaps the scenes behind it, waits, starts the new scene and opens again; other tests disturb
 * that course with stalls, suspensions, further changes and scenes put on standby.
 */
#include "framework/SceneController.h"

#include <gmock/gmock.h>

#include <utility>

#include "ads/AdManager.h"
#include "game/title/TitleScene.h"
#include "runtime/display/Stage.h"
#include "save/BaseSharedObject.h"
#include "save/DataIkouPop.h"
#include "support/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Shared by all probes, since the controller builds them itself and a test has no object to ask.
std::vector<std::string> calls;
std::function<void()> duringStart;

// Writes down everything that is done to it.
template <char NAME>
class Probe : public rt::MovieClip, public IFScene {
 public:
  Probe() : rt::MovieClip(WithoutArt{}) { note("built"); }
  ~Probe() override { note("freed"); }

  void _start() override {
    note("start");
    // The action is taken out before it runs, so a start that it brings about in turn does not run
    // it again.
    if (const auto action = std::exchange(duringStart, nullptr)) action();
  }
  void play_loop() override { note("play_loop"); }
  void _remove() override { note("remove"); }
  void _delete() override { note("delete"); }
  void _taiki() override { note("taiki"); }
  void _fukki() override { note("fukki"); }
  // It throws after its note, so a following "A active" proves that the controller went on after
  // the failure.
  void _chudan() override {
    note("chudan");
    throw std::runtime_error("a scene's failure must not stop the suspension");
  }
  void _active() override { note("active"); }

 private:
  // The brackets matter: a char plus a char would add as numbers, while ' ' + "start" is a string
  // first and gives "A start".
  static void note(const std::string& what) { calls.push_back(NAME + (' ' + what)); }
};

// A type of its own that SetUp does not register, so that its name can appear in the controller's
// refusal.
class StrayScene final : public Probe<'X'> {};

const SceneClass A = sceneClassOf<Probe<'A'>>();
const SceneClass B = sceneClassOf<Probe<'B'>>();
const SceneClass C = sceneClassOf<Probe<'C'>>();

// Begins with scene A running.
class SceneControllerTest : public GameTest {
 protected:
  void SetUp() override {
    launch();
    for (const SceneClass probe : {A, B, C}) scenes().registScence(probe);
    changeTo(A);
    // Drops the notes of building and starting A, so that each test begins with an empty list.
    calls.clear();
  }

  SceneController& scenes() { return *main().sceneController; }
  Loading& curtain() { return *scenes().loading; }
  // Hands the list over and empties it, so each expectation covers just the calls since the one
  // before.
  static std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
  std::vector<std::string> settledCalls() {
    settle();
    return takeCalls();
  }
  // Relies on getStartClass being empty from the moment a change is asked for. The limit of 1000
  // turns a change that never starts into a wrong number instead of an endless loop.
  int framesUntilStart() {
    int frames = 0;
    for (; !scenes().getStartClass() && frames < 1000; ++frames) wait();
    return frames;
  }
  void addAndSettle(SceneClass sceneClass) {
    scenes().addScene(sceneClass);
    settle();
  }
};

// The waits add up to the frames in the name: 7 + 1 = 8 for the swap, 12 + 1 more = 21 for the
// start, 6 + 1 more = 28 for the open curtain.
TEST_F(SceneControllerTest, SwapsOnTheEighthFrameStartsOnThe21stAndIsOpenOnThe28th) {
  scenes().toScene(B);
  EXPECT_THAT(takeCalls(), ElementsAre("A remove"));
  EXPECT_EQ(scenes().getStartClass(), std::nullopt);
  EXPECT_EQ(curtain().currentFrame(), 2);
  EXPECT_EQ(curtain()._in.currentFrame(), 1);

  wait(7);
  EXPECT_THAT(takeCalls(), IsEmpty());
  wait(1);
  // A is told to delete before B is built but is freed only afterwards, so both objects exist for
  // a moment.
  EXPECT_THAT(takeCalls(), ElementsAre("A delete", "B built", "A freed"));
  // The last child is drawn on top, so the new scene has to go in below the curtain.
  EXPECT_EQ(main().childIndex(curtain()), main().numChildren() - 1);

  wait(12);
  EXPECT_THAT(takeCalls(), IsEmpty());
  EXPECT_EQ(curtain().currentFrame(), 11);
  wait(1);
  EXPECT_THAT(takeCalls(), ElementsAre("B start"));
  EXPECT_EQ(scenes().getStartClass(), B);
  EXPECT_EQ(scenes().getBeforeClass(), A);

  wait(6);
  EXPECT_TRUE(curtain().isShown());
  wait(1);
  EXPECT_FALSE(curtain().isShown());
}

TEST_F(SceneControllerTest, TheFirstChangeUsesTheShortGateAndCountsForNothing) {
  start();
  EXPECT_EQ(framesUntilStart(), 11);
  EXPECT_EQ(main().adManager->getLastInterChangeCnt(), 0);

  scenes().toScene(sceneClassOf<TitleScene>());
  EXPECT_EQ(framesUntilStart(), 21);
  EXPECT_EQ(main().adManager->getLastInterChangeCnt(), 1);
}

// Two slow frames spoil the window in progress, and the start moves from frame 21 to 41, which is
// 20 frames for one more window. The 10 stands for the frames already waited, 8 and 2.
TEST_F(SceneControllerTest, AStallCostsOneMoreWindow) {
  scenes().toScene(B);
  wait(8);
  game().runtime().setFrameRate(2);
  wait(2);
  game().runtime().setFrameRate(24);
  EXPECT_EQ(10 + framesUntilStart(), 41);
}

// At a steady 10 frames a second no window passes, yet the change still goes through at 21 + 20 +
// 20 = 61. The second round shows that the count of failures begins anew with each change.
TEST_F(SceneControllerTest, ASlowMachinePassesWhenTheThirdWindowHasFailed) {
  game().runtime().setFrameRate(10);
  for (const SceneClass next : {B, A}) {
    scenes().toScene(next);
    EXPECT_EQ(framesUntilStart(), 61);
  }
}

TEST_F(SceneControllerTest, SwapsLateWhenTheClosedFrameWentByDuringASuspension) {
  scenes().toScene(B);
  main().chudanFlg = true;
  // The swap is due on frame 8, so 30 frames of suspension pass well beyond it while A stays
  // undeleted.
  wait(30);
  EXPECT_THAT(takeCalls(), ElementsAre("A remove"));

  main().chudanFlg = false;
  wait(1);
  EXPECT_TRUE(curtain().isShown());
  EXPECT_EQ(curtain().currentFrame(), 11);
  EXPECT_THAT(settledCalls(), ElementsAre("A delete", "B built", "A freed", "B start"));
}

TEST_F(SceneControllerTest, AChangeWhileClosingOnlyChangesTheTarget) {
  scenes().toScene(B);
  // Frame 4 is before the swap, so B is never built and A hears its remove just once.
  wait(4);
  scenes().toScene(C);
  EXPECT_THAT(settledCalls(), ElementsAre("A remove", "A delete", "C built", "A freed", "C start"));
}

TEST_F(SceneControllerTest, AChangeBehindTheCurtainDeletesTheSceneThatNeverStarted) {
  scenes().toScene(B);
  // Frame 10 lies between the swap on 8 and the start on 21: B exists but has not started, and
  // must still be removed and deleted like any other scene.
  wait(10);
  takeCalls();
  scenes().toScene(C);
  EXPECT_THAT(settledCalls(), ElementsAre("B remove", "B delete", "C built", "B freed", "C start"));
}

TEST_F(SceneControllerTest, ASceneMayLeaveFromItsOwnStart) {
  // The change is asked for while the controller is still inside B's start call, so B must outlive
  // that call and leave in the usual order afterwards.
  duringStart = [this] { scenes().toScene(C); };
  scenes().toScene(B);
  wait(10);
  takeCalls();
  EXPECT_THAT(settledCalls(),
              ElementsAre("B start", "B remove", "B delete", "C built", "B freed", "C start"));
}

TEST_F(SceneControllerTest, RelaysASuspensionOnlyToAStartedScene) {
  game().away(1);
  EXPECT_THAT(takeCalls(), ElementsAre("A chudan", "A active"));

  scenes().toScene(B);
  // B is built but not started at this point, so going away and coming back must give it neither a
  // chudan nor an active.
  wait(10);
  takeCalls();
  game().away(1);
  EXPECT_THAT(settledCalls(), ElementsAre("B start"));
}

TEST_F(SceneControllerTest, RefusesAClassThatIsNotRegistered) {
  scenes().toScene(sceneClassOf<StrayScene>());
  // toScene itself accepts the class; the error comes out of the frame that tries the swap, which
  // is why the wait is what throws.
  EXPECT_THAT([this] { wait(8); },
              testing::ThrowsMessage<std::logic_error>(
                  "★ERROR:StraySceneはシーンコントローラーに登録されていません！！"));
}

TEST_F(SceneControllerTest, ReturnsThroughTwoStandbyScenesOneAtATime) {
  // A bare pointer is enough, because A is kept on standby throughout and is not freed in this
  // test.
  const rt::MovieClip* first = scenes().getStartScene();
  addAndSettle(B);
  addAndSettle(C);
  EXPECT_THAT(takeCalls(),
              ElementsAre("A taiki", "B built", "B start", "B taiki", "C built", "C start"));
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(scenes().getTaikiAndTaikiScene(), first);
  // Two scenes on standby are the limit, and a third is refused with an exception.
  EXPECT_THROW(scenes().addScene(A), std::logic_error);

  scenes().toTaikiFukki();
  EXPECT_THAT(settledCalls(), ElementsAre("C remove", "C delete", "C freed", "B fukki"));
  // The scene before B is A again, not C, which was just left.
  EXPECT_EQ(scenes().getBeforeClass(), A);

  scenes().toTaikiAndTaikiFukki();
  EXPECT_THAT(takeCalls(), IsEmpty()) << "only one level is left";

  scenes().toTaikiFukki();
  EXPECT_THAT(settledCalls(), ElementsAre("B remove", "B delete", "B freed", "A fukki"));
  EXPECT_EQ(first->parent(), &main());

  // With nothing on standby a return does nothing, and A stays the running scene.
  scenes().toTaikiFukki();
  EXPECT_EQ(scenes().getStartScene(), first);
}

TEST_F(SceneControllerTest, ReturnsStraightToTheOlderStandbyScene) {
  addAndSettle(B);
  addAndSettle(C);
  takeCalls();
  scenes().toTaikiAndTaikiFukki();
  // The order between the two leaving scenes is left open. What counts is that B goes without a
  // fukki, since it is skipped and not resumed.
  EXPECT_THAT(settledCalls(), UnorderedElementsAre("C remove", "B remove", "C delete", "B delete",
                                                   "C freed", "B freed", "A fukki"));
  EXPECT_EQ(scenes().getTaikiClass(), std::nullopt);
}

TEST_F(SceneControllerTest, AnOrdinaryChangeEndsEveryStandbySceneEvenDuringAReturn) {
  addAndSettle(B);
  addAndSettle(C);
  takeCalls();
  scenes().toTaikiFukki();
  // This comes before the return has brought B back, so B gets no fukki. The C that is freed and
  // the C that is built are two objects of one class.
  scenes().toScene(C);
  EXPECT_THAT(settledCalls(), UnorderedElementsAre("C remove", "B remove", "A remove", "C delete",
                                                   "B delete", "A delete", "C built", "C freed",
                                                   "B freed", "A freed", "C start"));
}

TEST_F(SceneControllerTest, ShowsTheTransferPopupWhileATransferIsPending) {
  main().so->data.set("dataikou", "1");
  // The record is looked at during a change, so each new value is followed by one before the popup
  // is checked.
  changeTo(B);
  EXPECT_TRUE(DataIkouPop::isShown());

  main().so->data.set("dataikou", 0);
  changeTo(A);
  EXPECT_FALSE(DataIkouPop::isShown());
}

TEST_F(SceneControllerTest, KeepsTheDebugOverlayAboveTheNextScene) {
  scenes().set_debug_on(8, 8);
  changeTo(B);
  EXPECT_EQ(game().text("DebugOverlay._fpsTxt"), "24.0");
  EXPECT_EQ(main().childIndex(game().find("DebugOverlay")), main().numChildren() - 1);
}

}  // namespace
