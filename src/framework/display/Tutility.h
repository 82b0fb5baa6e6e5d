#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

class Main;

// Small helpers for clips and bitmaps.
class Tutility {
 public:
  struct Line {
    rt::Rgb color = 0;
    int thickness = 0;  // 0 draws no outline.
  };
  struct Fill {
    rt::Rgb color = 0;
    int alpha = 1;  // 0 or 1.
  };

  Tutility() = delete;

  // Switches pointer input on or off for the object and for its children as a whole. The
  // children's own switches are left as they are.
  static void toEnabled(rt::DisplayObject& object, bool enabled);
  // Makes the clips and text fields among the children deaf, but for the excepted clips, which
  // become the target of every hit on them.
  static void mcExceptAllMouseEnaChildFalse(
      rt::Sprite& clip, const std::vector<const rt::DisplayObject*>& exceptions = {});

  static void _playAllClips(rt::Sprite& container);
  static void _stopAllClips(rt::Sprite& container);
  // Stops the clip on its next frame, or on the first after the last.
  static void mcNextFrame(rt::MovieClip& clip);

  // A picture of that region of the clip, on a clear ground.
  static rt::BitmapData::Ptr mcToBitmapData(const rt::DisplayObject& clip, double x, double y,
                                            double width, double height, double scale);
  static rt::BitmapData::Ptr bitmapDataResize(const rt::BitmapData::Ptr& bitmap, double scale);
  // Keeps the bitmap in the storage folder as picture `n`. False if it could not be written.
  static bool bitmapDataSave(Main& main, const rt::BitmapData& bitmap, int n);
  static void bitmapDataDelete(Main& main, int n);

  // Replaces the clip's drawing with a sector of a circle. Angles are clockwise, in degrees.
  static void ougiCircle(rt::Sprite& clip, double centreX, double centreY, double radius,
                         double startAngle, double sweep, Line line, Fill fill);
  // Tints the clip by `lightness` (0..1) towards a colour written as "0xff8800" or in decimal.
  static void changeColor(rt::DisplayObject& clip, std::string_view colorCode, double lightness);

  // Both ends included.
  static int getRandom(int min, int max);
  // 1000 gives "1,000". Negative numbers get no commas.
  static std::string getCommaString(int number);

 private:
  static constexpr std::array KUGIRI{1'000, 1'000'000, 1'000'000'000};
};
