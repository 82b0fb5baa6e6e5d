/*
 * Prepares the game's stage data and the player's progress for tests. A stage file is written into
 * a temporary application folder that otherwise links to the shipped assets, and progress is made
 * through the game's own calls.
 */
#include "support/ProgressTest.h"

#include <fmt/format.h>

#include "game/select/SelectScene.h"

namespace fs = std::filesystem;

// Numbers run on across the tags: with two tags, the second one's rows are 11 to 20.
std::string ProgressTest::stageTable(std::initializer_list<std::string_view> themeTags) {
  std::string text = "No\tTHEME\tTAG\n";
  int stageNo = 0;
  for (const std::string_view tag : themeTags) {
    for (const char name : std::string_view("ABCDEFGHIJ")) {
      text += fmt::format("{}\t{}\t{}\n", ++stageNo, tag, name);
    }
  }
  return text;
}

void ProgressTest::useStageFile(std::string_view text) {
  const fs::path textFiles = application.path() / "textfile";
  // True only when the folder is new, so later calls just rewrite the stage file. The shipped text
  // folder is not linked, as this one takes its place.
  if (fs::create_directory(textFiles)) {
    for (const auto& entry : fs::directory_iterator(rt::files::shippedAssets())) {
      const fs::path link = application.path() / entry.path().filename();
      if (link != textFiles) fs::create_symlink(entry.path(), link);
    }
    rt::files::write(textFiles / "storyData.txt", "No\tTheme\tTag\tStory\n");
    drive::Options device;
    device.applicationDirectory = application.path();
    device.extraArtFolders = {rt::files::executableDirectory() / "tests/support/art"};
    useDevice(device);
  }
  rt::files::write(textFiles / "stageData.txt", text);
}

void ProgressTest::clearUpTo(int stageNo) {
  for (int next = 1; next <= stageNo; ++next) {
    if (Tables::isCleared(pro().checkStageStat(next))) continue;
    pro().setStageSelectNo(next);
    pro().setClearFlg();
  }
  pro()._loop();
}

void ProgressTest::visitSelect(int clearedUpTo, int lastStageNo) {
  launch();
  clearUpTo(clearedUpTo);
  pro().setStageSelectNo(lastStageNo);
  // These three answers are dropped: asking now uses up the popups before the select screen opens.
  pro().getIsTutorialTiming();
  pro().checkThemeClearEffectFlg();
  pro().checkAllClearPopDisp();
  changeTo(sceneClassOf<SelectScene>());
}
