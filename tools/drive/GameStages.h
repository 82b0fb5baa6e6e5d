#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The shipped stage table, for checks that run once for every box. None of it needs a running game.
namespace drive {

struct Stage {
  int no = 0;
  int kanriNo = 0;
  std::string themeTag;
  std::string nameTag;

  // "STAR_PUSH", which follows the prefix in the names of the box's class and pictures.
  std::string tag() const { return themeTag + "_" + nameTag; }
  std::string className() const { return "BOX_" + tag(); }
  // The box's ".play" or ".solution" file.
  std::filesystem::path script(std::string_view extension) const;
};

const std::vector<Stage>& shippedStages();

}  // namespace drive
