#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Bitmap.h"

namespace rt {
class TextField;
}

// The text-table parser, and the app's own kit of number, bitmap and link helpers.
class MyUtil {
 public:
  using Row = std::vector<std::string>;
  using Table = std::vector<Row>;

  MyUtil() = delete;

  // Splits a text into rows, and each row at `kugiri` into cells. An empty line ends the table and
  // an empty cell its row. Rows are trimmed (Str::trim), cells are not. Rows are placed from index
  // `pos1` and cells from `pos2`; the places before those are empty.
  static Table textFieldToArrayArray(std::string_view text, std::string_view kugiri, int pos1 = 1,
                                     int pos2 = 1);
  static Table textFieldToArrayArray(const rt::TextField& field, std::string_view kugiri,
                                     int pos1 = 1, int pos2 = 1);
  // The whole text as one such row, except that with `pos` 0 empty cells are kept.
  static Row textFieldToArray(const rt::TextField& field, std::string_view kugiri, int pos = 1);

  // Both ends included.
  static int xGetRandom(int nMin, int nMax);

  // From -1 (black) over 0 (as drawn) to 1 (white). Opacity stays as it is.
  static void meidoChange(rt::DisplayObject& clip, double lightness);
  // The object's origin in stage coordinates.
  static rt::Point getGlobalPoint(const rt::DisplayObject& object);
  static rt::BitmapData::Ptr createReSizeBitmapData(const rt::BitmapData::Ptr& bitmap,
                                                    double scale);
  // A picture of that region of the clip, on black.
  static rt::BitmapData::Ptr movieClipToBitmapData(const rt::DisplayObject& clip, double posX,
                                                   double posY, double width, double height,
                                                   double scale);

  static bool checkJP();
  // Removes blanks and line breaks from the two ends, and nothing else.
  static std::string trim(std::string_view text);
  // Pads or cuts the integer part to its last `keta` digits: -3.5 with 2 gives "-03.5".
  static std::string formatZero(double n, int keta);
  static std::string numberFormat(double number);
  // 12345 gives "1万2345".
  static std::string numberFormatJP(double number);
  // Makes the digits full-width.
  static std::string Han2Zen(std::string_view text);
  // Hours, minutes and seconds, each of two digits at least.
  static std::array<std::string, 3> secToArray(int seconds);
  // Milliseconds since a moment given in milliseconds since 1970; 0 if it is not in the past.
  static std::int64_t getElapsedTime(std::int64_t prevTime);

  // Each opens an address outside the app, and ignores a failure.
  static void webOpen(std::string_view url);
  static void _review();
  static void _line(std::string_view text);
  static void _fb(std::string_view message);
  static void _line_friend();
  static void _line_kidou();
  static void _tw_kidou();
  static void _fb_kidou();
  static void _insta_kidou();

  // Fills the field with the app's name, the text and the app's link.
  static void setShare(rt::TextField& field, std::string_view text);
  static void copyShare(const rt::TextField& field);
};
