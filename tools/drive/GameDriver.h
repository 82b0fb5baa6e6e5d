#pragma once

#include <string>
#include <string_view>

#include "drive/Driver.h"

class GameScene;

namespace drive {

class Script;

// A driver whose app is the game.
class GameDriver : public Driver {
 public:
  explicit GameDriver(Options options = {});

  // Teaches a script the commands that need the game.
  void defineCommands(Script& script);

  // Starts the game, quitting one that is under way, and waits for the title.
  void launch();
  // Starts the game on a save with that many stages cleared, and waits for the title.
  void launchWithClears(int clears);
  // Starts the game on a first-run save with the stages below cleared, and enters that stage.
  void launchAtStage(int stageNo);
  // Goes to a stage's game scene from wherever the game is.
  void enterStage(int stageNo);
  // Runs frames until a scene has started and the curtain is gone.
  void settle();

  // The class of the started scene. Empty during a change.
  std::string sceneName() const;
  // Null unless the game scene has started.
  GameScene* gameScene() const;
  // Whether the game scene offers its clear button. Fails when no box is being played.
  bool boxIsOpen() const;
  // What the database on disk holds for a key, an array joined by commas. Empty for no row.
  std::string saved(std::string_view key) const;

 protected:
  rt::Sprite* currentBox() const override;
  rt::Sprite* currentScene() const override;

 private:
  void writeProgress(int stageNo);
  void untilScene(std::string_view name, int frames);
};

}  // namespace drive
