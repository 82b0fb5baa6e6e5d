#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/display/Bitmap.h"

class Main;

// The cache of library bitmaps: each is built at its first request and shared from then on. A
// picture that the art lacks is null, and so are those of a number that is no stage.
class BitmapDataMaster {
 public:
  static constexpr std::string_view BOX_BMP_TAG = "BOX_BMP_";
  static constexpr std::string_view HINT_BMP_TAG = "HINT_BMP_";
  static constexpr std::string_view ANSER_BMP_TAG = "ANSER_BMP_";
  static constexpr std::string_view GIMIC_BMP_TAG = "GIMIC_";
  static constexpr std::string_view SELECT_THEME__BMP_TAG = "SELECT_THEME_";

  explicit BitmapDataMaster(Main& main) : main(main) {}

  rt::BitmapData::Ptr getBoxBmp(int stageNo) { return stagePicture(BOX_BMP_TAG, stageNo); }
  rt::BitmapData::Ptr getHintBmp(int stageNo) { return stagePicture(HINT_BMP_TAG, stageNo); }
  rt::BitmapData::Ptr getAnserBmp(int stageNo) { return stagePicture(ANSER_BMP_TAG, stageNo); }
  // A panel's picture, such as "STAR_ZODIAC_PANEL_1".
  rt::BitmapData::Ptr getGimicBmp(std::string_view tag) { return picture(GIMIC_BMP_TAG, tag); }
  // A tile of the theme chooser: "BEFORE_" or "CLEAR_" and the theme's tag.
  rt::BitmapData::Ptr getSelectThemeBmp(std::string_view tag) {
    return picture(SELECT_THEME__BMP_TAG, tag);
  }

 private:
  rt::BitmapData::Ptr stagePicture(std::string_view prefix, int stageNo);
  rt::BitmapData::Ptr picture(std::string_view prefix, std::string_view tag);

  Main& main;
  std::map<std::string, rt::BitmapData::Ptr> bitmaps;
};
