/*
 * Plays through all shipped stages with one script: each stage's number is checked, its solution
 * included and its result awaited. The next box is then reached directly by the next button, or by
 * the select screen after a restart or the end of a theme.
 */
#include "drive/GamePlaythrough.h"

#include <fmt/format.h>

#include <iostream>

#include "drive/GameStages.h"
#include "drive/Script.h"
#include "game/Tables.h"

namespace drive {
namespace {

constexpr char FROM_TITLE_TO_SELECT[] = R"(
  tap _startBtn
  until scene SelectScene
  wait 36)";
constexpr char INTO_THE_CENTRE_BOX[] = R"(
  tap _startBtn
  until scene GameScene)";
constexpr char THROUGH_THE_REVIEW_PROMPT[] = R"(
  until visible ReviewPop
  wait 24
  gap 12
  tap _interestingBtnMC _doNotBtnMC _closeBtnMC)";

}  // namespace

void Playthrough::run(GameDriver& game) const {
  Script script(game, std::cout);
  game.defineCommands(script);
  script.execute("launch");
  script.execute(FROM_TITLE_TO_SELECT);
  script.execute(INTO_THE_CENTRE_BOX);

  for (const Stage& stage : shippedStages()) {
    // The gap outlasts the command that sets it, so the 24 or 72 from the select screen is put
    // back to 2.
    script.execute(fmt::format("expect text _stageNoTxt {}\ngap 2\ninclude {}", stage.no,
                               stage.script(".solution").string()));
    onOpened(stage.no);
    script.execute("gap 2\nwait 48\ntap _clearBtn");
    if (stage.no == Tables::ONE_THEME_MAX) script.execute(THROUGH_THE_REVIEW_PROMPT);
    script.execute("until visible ResultPop._selectBtn\nwait 12");

    const bool endsTheme = stage.no % Tables::ONE_THEME_MAX == 0;
    // A restart takes precedence over the end of a theme, but endsTheme still picks the way on
    // below.
    if (restartsAfter.contains(stage.no)) {
      script.execute("restart");
      script.execute(FROM_TITLE_TO_SELECT);
    } else if (endsTheme) {
      script.execute("tap ResultPop._selectBtn\nuntil scene SelectScene\nwait 36");
    } else {
      script.execute("tap _nextBtn\nuntil scene GameScene");
      continue;
    }

    // The select screen opens on the box just cleared, and the way on from a tenth is the chooser.
    if (stage.no == shippedStages().back().no) break;
    // With ten stages to a theme, stage 20 leads to _theme3Btn: 20 / 10 + 1.
    script.execute(endsTheme ? fmt::format("gap 72\ntap _themeSelectBtn _theme{}Btn",
                                           stage.no / Tables::ONE_THEME_MAX + 1)
                             : "gap 24\ntap _rightBtn");
    script.execute(INTO_THE_CENTRE_BOX);
  }
  script.execute("until visible AllClearPop");
}

}  // namespace drive
