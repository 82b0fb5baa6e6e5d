#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "app/Main.h"
#include "drive/GameDriver.h"
#include "framework/SceneClass.h"

// Runs the real game on the headless host, in a save folder of its own. Nothing runs until start()
// or launch(), so a test can prepare the device first. An "<ERROR>" line in the log fails the test
// unless it is allowed with `game().allowError(...)` or collected with `game().takeErrors()`.
class GameTest : public testing::Test {
 protected:
  // Takes another device in place of the desktop, with a fresh save folder and a fresh log.
  void useDevice(drive::Options options);
  drive::GameDriver& game();
  rt::HeadlessHost& host() { return game().host(); }

  // Constructs Main and runs no frame. A game under way is quit first, and its save is kept.
  Main& start();
  // The same, and on until the title has started and the curtain is gone.
  Main& launch();
  // The running game's entry object.
  Main& main();

  void wait(int frames = 1) { game().wait(frames); }
  // Runs frames until a scene has started and the curtain is gone.
  void settle();
  // Asks for a change and settles.
  void changeTo(SceneClass sceneClass);
  // Lines of a play script.
  void play(std::string_view lines);

  void TearDown() override;

 private:
  void endGame();

  std::unique_ptr<drive::GameDriver> driver;
};
