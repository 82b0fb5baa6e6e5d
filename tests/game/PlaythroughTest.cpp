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

}  // namespace
