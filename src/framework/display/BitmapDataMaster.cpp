/*
 * Joins a prefix and a tag into a library name and serves the picture from one shared map.
 */
#include "framework/display/BitmapDataMaster.h"

#include "app/Main.h"
#include "game/Tables.h"
#include "runtime/core/Error.h"

rt::BitmapData::Ptr BitmapDataMaster::stagePicture(std::string_view prefix, int stageNo) {
  Tables& tables = *main.gameTables;
  // Stages count from 1, and the range is checked before the tables are asked for tags.
  if (stageNo < 1 || stageNo > tables.getStageNum()) return nullptr;
  // Tags "A" and "B" with the hint prefix give "HINT_BMP_A_B".
  return picture(prefix, tables.getStageThemeTag(stageNo) + "_" + tables.getStageNameTag(stageNo));
}

rt::BitmapData::Ptr BitmapDataMaster::picture(std::string_view prefix, std::string_view tag) {
  const std::string name = std::string(prefix).append(tag);
  rt::BitmapData::Ptr& entry = bitmaps[name];
  try {
    if (!entry) entry = rt::BitmapData::fromLibrary(name);
  } catch (const rt::UnknownAsset&) {
    return nullptr;  // The entry stays empty, and the next request tries again.
  }
  return entry;
}
