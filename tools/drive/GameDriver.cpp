/*
 * Launches the game, gives it a save with chosen progress, brings it to a scene or box, and reads
 * back what it has stored, for C++ callers and as script commands. Chosen progress takes two runs:
 * one writes the save and is killed, and the next starts from it. A named scene counts as reached
 * when it has started and the curtain is hidden. currentBox() and currentScene() tell the lookups
 * in Driver where to search first.
 */
#include "drive/GameDriver.h"

#include <fmt/format.h>

#include "app/Main.h"
#include "drive/GameStages.h"
#include "drive/Script.h"
#include "framework/SceneController.h"
#include "game/Pro.h"
#include "game/play/GameScene.h"
#include "save/MySqlLite.h"
#include "save/SaveCodec.h"
#include "save/SqlConnection.h"
#include "stages/BOX_BASE.h"

namespace drive {
namespace {

Main& game() {
  if (Main* main = Main::getInstance()) return *main;
  throw Failure("expected a running game, found that none has been launched");
}

// A connection of its own sees only what the game has committed.
SaveValue readSaved(std::string_view key) {
  // A table name cannot be a bound parameter, so the prefix is joined into the text, while the key
  // is bound.
  const std::string query =
      "select value, type from etc_data_" + game().appPrefix + " where key = ?";
  SqlConnection database;
  database.open(MySqlLite::getInstance()->getUserDB_PATH(), SqlConnection::Mode::Read);
  const auto rows = database.run(query, {key});
  // A missing row and a value that cannot be decoded both give a default SaveValue, so callers
  // cannot tell them apart.
  if (rows.empty()) return {};
  return SaveCodec::decode(rows[0]["value"].toString(), rows[0]["type"].toString())
      .value_or(SaveValue());
}

}  // namespace

GameDriver::GameDriver(Options options)
    : Driver([] { return rt::make<Main>(); }, std::move(options)) {}

void GameDriver::defineCommands(Script& script) {
  script.define("launch", [this](const Arguments&) { launch(); });
  // launch() quits a run under way, so both words do the same.
  script.define("restart", [this](const Arguments&) { launch(); });
  script.define("stage N", [this](const Arguments& a) { launchAtStage(a.count(0)); });
  script.define("until scene CLASS [N]",
                [this](const Arguments& a) { untilScene(a[0], a.count(1, PATIENCE)); });
  script.define("expect scene CLASS", [this](const Arguments& a) {
    if (const std::string found = sceneName(); found != a[0]) {
      throw Failure(fmt::format("expected the scene {}, found {}", a[0],
                                found.empty() ? "a change under way" : found));
    }
  });
  script.define("expect open [N]", [this](const Arguments& a) {
    until(
        "the box to open", [this] { return boxIsOpen(); }, a.count(0, 240));
  });
  script.define("expect closed [N]", [this](const Arguments& a) {
    // Passing takes all the frames, 72 by default, since the box could open on the last one. An
    // open box fails at once.
    if (waitFor([this] { return boxIsOpen(); }, a.count(0, 72))) {
      throw Failure("expected the box to stay closed, found it open");
    }
  });
  script.define("expect saved KEY [VALUE...]", [this](const Arguments& a) {
    if (const std::string found = saved(a[0]); found != a.rest(1)) {
      throw Failure(
          fmt::format(R"(expected "{}" saved as {}, found "{}")", a.rest(1), a[0], found));
    }
  });
  script.define("expect saved-at KEY INDEX VALUE", [this](const Arguments& a) {
    if (const std::string found = readSaved(a[0])[a.count(1)].toString(); found != a[2]) {
      throw Failure(
          fmt::format(R"(expected "{}" saved as {}[{}], found "{}")", a[2], a[0], a[1], found));
    }
  });
}

void GameDriver::launch() {
  start();
  untilScene("TitleScene", PATIENCE);
}

void GameDriver::launchAtStage(int stageNo) {
  if (stageNo < 1 || stageNo > std::ssize(shippedStages())) {
    throw Failure(
        fmt::format("expected a stage from 1 to {}, found {}", shippedStages().size(), stageNo));
  }
  // For stage 5, four clears are written: stages 1 to 4 become STEP_CLEAR and 5 becomes STEP_NEW.
  launchWithClears(stageNo - 1);
  enterStage(stageNo);
}

void GameDriver::launchWithClears(int clears) {
  start();
  // With every stage cleared, the number passed is one beyond the last, so no stage is marked as
  // new.
  writeProgress(clears + 1);
  launch();
}

// Leaves the save as it would be had the player just unlocked that stage.
void GameDriver::writeProgress(int stageNo) {
  SaveRecord& data = game().so->data;
  data.set("ini", 0);
  game().pro->createPlayData();
  for (const Stage& stage : shippedStages()) {
    // Stopping here relies on the stages being listed in rising order of number.
    if (stage.no > stageNo) break;
    const auto stat = stage.no < stageNo ? Tables::STEP_CLEAR : Tables::STEP_NEW;
    // The save arrays are indexed by kanriNo, while progress is compared by no. The two must not
    // be swapped.
    data.edit("stageStatArr").set(stage.kanriNo, static_cast<int>(stat));
    data.edit("hintKaihoArr").set(stage.kanriNo, 0);
    data.edit("initDataFlgArr").set(stage.kanriNo, 1);
  }
  data.set("iniStage", 1);
  data.set("tutorial", stageNo > Tables::ONE_THEME_MAX ? 1 : 0);
  if (!game().so->flush()) throw Failure("expected a save that can be written");
  // kill() skips close(), so the app's handling of a close does not run after the flush.
  kill();
}

void GameDriver::enterStage(int stageNo) {
  game().pro->setStageSelectNo(stageNo);
  game().sceneController->toScene(sceneClassOf<GameScene>());
  settle();
  // A game scene can start without a box, so settling alone does not prove that the stage was
  // entered.
  if (!currentBox()) {
    throw Failure(
        fmt::format("expected the box {}, found no such class", GameScene::boxClassName(stageNo)));
  }
}

void GameDriver::settle() {
  until("a started scene and no curtain",
        [this] { return currentScene() && !game().sceneController->loading->isShown(); });
}

// A finger can do nothing in a scene before its curtain has gone.
void GameDriver::untilScene(std::string_view name, int frames) {
  until(
      fmt::format("the scene {}", name),
      [&] { return sceneName() == name && !game().sceneController->loading->isShown(); }, frames);
}

std::string GameDriver::sceneName() const {
  const auto started = game().sceneController->getStartClass();
  return started ? started->name() : "";
}

GameScene* GameDriver::gameScene() const { return dynamic_cast<GameScene*>(currentScene()); }

bool GameDriver::boxIsOpen() const {
  // A box implies a game scene, so gameScene() is not null below.
  if (!currentBox()) throw Failure("expected a box being played, found none");
  return gameScene()->child("_clearBtn").visible();
}

std::string GameDriver::saved(std::string_view key) const { return readSaved(key).toString(); }

rt::Sprite* GameDriver::currentBox() const {
  const GameScene* scene = gameScene();
  return scene ? scene->box() : nullptr;
}

rt::Sprite* GameDriver::currentScene() const {
  // game() throws when nothing has been launched, so the instance is checked first to give null
  // instead.
  return Main::getInstance() ? game().sceneController->getStartScene() : nullptr;
}

}  // namespace drive
