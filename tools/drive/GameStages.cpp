/*
 * Reads the stage table once, numbers its rows from 1, and finds each stage's script files by its
 * tags in lower case.
 */
#include "drive/GameStages.h"

#include <algorithm>
#include <cctype>

#include "game/Tables.h"
#include "runtime/system/Files.h"

namespace drive {
namespace {

std::string lowerCase(std::string text) {
  // std::tolower is undefined for negative values, hence the unsigned char.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::vector<Stage> readStages() {
  const auto file = rt::files::shippedAssets() / "textfile/stageData.txt";
  std::vector<Stage> stages;
  for (const Tables::Stage& row : Tables::parseStages(rt::files::read(file))) {
    // The number comes from the size before the row is added, so numbers rise without gaps.
    stages.push_back({static_cast<int>(stages.size()) + 1, row.kanriNo, row.themeTag, row.nameTag});
  }
  return stages;
}

}  // namespace

std::filesystem::path Stage::script(std::string_view extension) const {
  return rt::files::executableDirectory() / "tests/play/stages" / lowerCase(themeTag) /
         lowerCase(nameTag).append(extension);
}

const std::vector<Stage>& shippedStages() {
  static const std::vector<Stage> stages = readStages();
  return stages;
}

}  // namespace drive
