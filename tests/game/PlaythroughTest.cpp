#include "drive/GamePlaythrough.h"
#include "drive/GameStages.h"
#include "support/GameTest.h"

namespace {

using WholeGame = GameTest;

TEST_F(WholeGame, IsPlayedFromAnEmptySaveToTheAllClearPopup) {
  drive::Playthrough{.restartsAfter = {3, 30, 57, 99}}.run(game());

  // Element 0 is unset, and state 5 is "cleared".
  std::string allCleared;
  for (std::size_t i = 0; i < drive::shippedStages().size(); ++i) allCleared += ",5";
  play("restart\nexpect saved stageStatArr " + allCleared);
}

// Drawn as the window draws it, on a small screen. Most frames change nothing and are not walked,
// which is sound only if every change to what the game shows is counted.
TEST_F(WholeGame, ShowsEveryChangeOnItsFrame) {
  useDevice({.screen = rt::PixelSize{180, 315}, .drawEachFrame = true});
  drive::Playthrough{}.run(game());
}

}  // namespace
