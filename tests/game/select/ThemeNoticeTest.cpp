/*
 * Plays the end of the first two themes in one run, to see that finishing the first brings the
 * notice and finishing the second brings the banner instead.
 */
#include "game/select/SelectScene.h"
#include "support/ProgressTest.h"

namespace {

using ThemeNoticeTest = ProgressTest;

TEST_F(ThemeNoticeTest, TheFirstThemeBringsTheNoticeAndTheNextTheBanner) {
  launch();
  clearUpTo(10);
  changeTo(sceneClassOf<SelectScene>());
  play(R"(
    expect sound SE_THEME_CLEAR
    expect visible _themeSelectBtn._anim._newMarkMC
    tap _leftBtn _startBtn             # The notice shields everything but the theme button.
    wait 24
    expect text _stageNoTxt 10
    expect visible NewThemePop
    expect hidden _themeClearMC
    expect saved tutorial 1
    tap _themeSelectBtn
    until hidden NewThemePop 10
    expect visible _themePop
  )");

  // This half relies on the first: the notice has been seen and recorded, so it stays away now.
  clearUpTo(20);
  changeTo(sceneClassOf<SelectScene>());
  play(R"(
    expect hidden NewThemePop
    until visible _themeClearMC 12
    tap _themeSelectBtn
    wait 12
    tap _theme3Btn
    until hidden _themeClearMC 10      # Choosing a theme sends the banner away.
    expect saved themeClearEffectFlg 0
  )");
}

}  // namespace
