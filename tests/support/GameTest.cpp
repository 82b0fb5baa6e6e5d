#include "support/GameTest.h"

#include <iostream>
#include <utility>

#include "drive/Script.h"
#include "framework/SceneController.h"

void GameTest::useDevice(drive::Options options) {
  endGame();
  driver = std::make_unique<drive::GameDriver>(std::move(options));
}

drive::GameDriver& GameTest::game() {
  if (!driver) useDevice({});
  return *driver;
}

Main& GameTest::start() {
  game().start();
  return main();
}

Main& GameTest::launch() {
  start();
  settle();
  return main();
}

Main& GameTest::main() {
  if (!Main::getInstance()) throw drive::Failure("the game is not running");
  return *Main::getInstance();
}

void GameTest::settle() {
  const SceneController& scenes = *main().sceneController;
  game().until("a started scene and no curtain",
               [&] { return scenes.getStartScene() && !scenes.loading->isShown(); });
}

void GameTest::changeTo(SceneClass sceneClass) {
  main().sceneController->toScene(sceneClass);
  settle();
}

void GameTest::play(std::string_view lines) {
  drive::Script script(game(), std::cout);
  game().defineCommands(script);
  script.execute(lines);
}

void GameTest::TearDown() { endGame(); }

void GameTest::endGame() {
  if (!driver) return;
  driver->quit();
  for (const auto& line : driver->takeErrors()) ADD_FAILURE() << "logged: " << line;
  driver.reset();
}
