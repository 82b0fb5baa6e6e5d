/*
 * Runs play scripts against a small game and checks when their gestures arrive, which expectations
 * hold, and how a failure names its file and line. The fixture defines a few extra commands:
 * launch has to come before anything that touches the stage, because it starts the game and
 * connects the listeners that note each pointer event with its frame. Tests use either execute
 * directly or run, which turns the outcome into a string. The last two tests look at the driver's
 * log and clocks.
 */
#include "drive/Script.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sstream>

#include "drive/Driver.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Sound.h"
#include "runtime/system/Timer.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Type = rt::PointerEvent::Type;

class PlayScript : public testing::Test {
 protected:
  PlayScript() {
    script.define("launch", [this](const drive::Arguments&) {
      driver.start();
      listen(Type::Down, "down");
      listen(Type::Move, "move");
      listen(Type::Up, "up");
    });
    script.define("chime", [](const drive::Arguments&) { (void)rt::Sound("SE_HIT").play(); });
    script.define("complain",
                  [](const drive::Arguments&) { rt::printLine("[A] <ERROR> oh dear"); });
    // The exception comes from a timer and not from the command, so it surfaces on a later line of
    // the script, the one that lets time pass.
    script.define("sabotage", [](const drive::Arguments&) {
      rt::callLater(1, [] { throw std::runtime_error("boom"); });
    });
  }

  // The lambda copies the pointer to the word, not its letters, so pass a string literal or
  // something else that outlives the connection.
  void listen(Type type, const char* word) {
    connections.push_back(driver.stage().onPointer(type, [=, this](const rt::PointerEvent& event) {
      events.push_back(fmt::format("{}: {} {},{}", driver.runtime().frameCount(), word,
                                   event.stage.x, event.stage.y));
      lastTarget = event.target->name();
    }));
  }
  // Gives the failure's message, or "ok" if there was none. The path need not exist: it names the
  // script in messages, and its folder is where included files are looked up.
  std::string run(const std::string& lines) {
    std::istringstream input(lines);
    return script.run(input, folder.path() / "a.play").value_or("ok");
  }

  rt::files::TemporaryDirectory folder;
  drive::Driver driver{
      [] { return rt::makeClip("Playground"); },
      {.extraArtFolders = {rt::files::executableDirectory() / "tests/runtime/drive"}}};
  std::ostringstream output;
  // Takes the driver and the output by reference, so both are declared above it and are destroyed
  // after it.
  drive::Script script{driver, output};
  std::vector<rt::Connection> connections;
  std::vector<std::string> events;
  std::string lastTarget;
};

TEST_F(PlayScript, GesturesKeepTheirTiming) {
  // A tap holds for two frames and rests for two, until gap 5 lengthens the rest: the drag ends on
  // 16 and the flick starts on 21. The drag goes from 20,20 to the button's centre 120,220 moved
  // by -20,-120, that is 100,100, in four steps of 20. The flick covers its 100 in two steps of
  // 50.
  script.execute(R"(launch
                    tap _okBtn*2   # The one that shows, though the hidden one is nearer the root.
                    gap 5
                    drag _closedPop._okBtn Playground._okBtn+-20,-120
                    flick @10,20 100,0
                    press @1,2
                    move @3,4
                    release
                    tap =5,6)");
  EXPECT_THAT(events,
              ElementsAre("0: down 120,220", "2: up 120,220", "4: down 120,220", "6: up 120,220",
                          "8: down 20,20", "10: move 40,40", "11: move 60,60", "12: move 80,80",
                          "13: move 100,100", "16: up 100,100", "21: down 10,20", "22: move 60,20",
                          "23: move 110,20", "25: up 110,20", "30: down 1,2", "32: move 3,4",
                          "34: up 3,4", "36: down 5,6", "38: up 5,6"));
  // The last release is on frame 38, and the gap of 5 after it still counts.
  EXPECT_EQ(driver.runtime().frameCount(), 43);
}

TEST_F(PlayScript, AimsWellInsideARingAndSeesWhatThePlayerSees) {
  script.execute("launch\ntap _ring\ntree _openPop");
  EXPECT_EQ(lastTarget, "_ring");
  // The middle of the ring is a hole, so a tap aimed at the centre of its bounds would miss. The
  // point chosen must lie on the band, about 100 from the centre.
  EXPECT_NEAR(distance(driver.stage().pointer(), {300, 600}), 100, 9);
  EXPECT_THAT(output.str(), HasSubstr("    _okBtn <MovieClip> 100,200 40x40\n"));
  // Row 220, column 120 of a picture 640 wide: the centre of the button that the tree lists at
  // 100,200 with a size of 40x40.
  EXPECT_EQ(driver.pixels().at(220 * 640 + 120), 0xFFFF0000);
}

TEST_F(PlayScript, PassesWhatIsTrue) {
  // The error has to be allowed before complain prints it. Expecting a sound uses it up, which is
  // why the same sound then counts as unheard. The text keeps its inner spaces but loses the
  // comment. A limit of 0 frames means that the condition must hold already.
  EXPECT_EQ(run(R"(launch
                   allow error oh dear
                   complain
                   chime
                   expect sound SE_HIT
                   expect unheard SE_HIT
                   expect text _label 月 の 箱   # A comment.
                   expect hidden _closedPop._okBtn
                   expect hidden NeverOpenedPop
                   until visible _openPop._okBtn 0)"),
            "ok");
}

TEST_F(PlayScript, FailsOnTheLineThatIsNotTrue) {
  // The failing line is the second of the included file, so the message must name part.play and
  // not the script that includes it.
  rt::files::write(folder.path() / "part.play", "wait 1\nexpect hidden _ring\n");
  rt::files::write(folder.path() / "circle.play", "include circle.play\n");
  const std::pair<const char*, const char*> cases[] = {
      {"jump", "a.play:2: expected a command, found \"jump\""},
      {"wait", "a.play:2: expected \"wait N\""},
      {"wait 1 2", "a.play:2: expected \"wait N\""},
      {"wait soon", "a.play:2: expected a number"},
      {"tap _typo", "a.play:2: expected an object named _typo"},
      {"expect hidden _typo", "a.play:2: expected an object named _typo"},
      {"until hidden _typo", "a.play:2: expected an object named _typo"},
      {"tap _faraway", "a.play:2: expected a point on the screen"},
      {"release", "a.play:2: expected a press"},
      {"until visible _closedPop 3", "a.play:2: expected _closedPop visible within 3 frames"},
      {"expect text _label 月", "a.play:2: expected \"月\" in _label, found \"月 の 箱\""},
      {"chime\nexpect sound SE_HIT\nexpect sound SE_HIT", "a.play:4: expected the sound SE_HIT"},
      {"complain\nwait 1", "a.play:2: expected no error line, found [A] <ERROR> oh dear"},
      {"sabotage\nwait 1", "a.play:3: expected no exception, found boom"},
      {"include part.play", "part.play:2: expected _ring hidden"},
      {"include circle.play", "expected an end to the includes"},
  };
  for (const auto& [lines, failure] : cases) {
    EXPECT_THAT(run(std::string("launch\n") + lines), HasSubstr(failure));
  }
}

// A long run keeps no log, but still catches what goes wrong.
TEST(Driver, KeepsTheErrorsWithoutTheLog) {
  // The driver must exist before the line is printed, since it picks up errors as they come.
  drive::Driver driver([] { return rt::makeClip("Playground"); }, {.keepLog = false});
  rt::printLine("[A] <ERROR> oh dear");
  EXPECT_THAT(driver.takeErrors(), ElementsAre("[A] <ERROR> oh dear"));
  EXPECT_THAT(driver.log(), testing::IsEmpty());
  // Without a log the question has no answer, so it throws instead of returning false.
  EXPECT_THROW((void)driver.logged("oh dear"), drive::Failure);
}

TEST_F(PlayScript, AwayMovesBothClocksBetweenLosingAndGainingTheFocus) {
  driver.start();
  const auto note = [this] {
    events.push_back(fmt::format("{} {}", rt::milliseconds(), rt::epochSeconds() % 3600));
  };
  connections.push_back(driver.runtime().deactivated.connect(note));
  connections.push_back(driver.runtime().activated.connect(note));
  script.execute("away 900");
  // The first entry, at the loss of focus, shows both clocks unmoved. By the second they have gone
  // on together by 900 seconds, one of them counting in milliseconds.
  EXPECT_THAT(events, ElementsAre("0 0", "900000 900"));
}

}  // namespace
