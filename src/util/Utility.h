#pragma once

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "util/ArrayUtil.h"
#include "util/Random.h"

// Array, bitmap and geometry helpers.
class Utility {
 public:
  using Grid = std::vector<std::vector<int>>;

  Utility() = delete;

  static double _abs2pt(double val1, double val2) { return std::abs(val1 - val2); }
  static double _absXY(rt::Point first, rt::Point second) { return rt::distance(first, second); }
  // Commas in the integer part only: "1,234.5678".
  static std::string numberFormat_precise(double val);
  // How many digits the integer part has.
  static unsigned getDigit(double num);

  // Restacks the listed children of `stage` so that one further down is drawn above one further up.
  static void sortY(std::vector<rt::DisplayObject*> objList, rt::Sprite& stage);

  // A rectangular grid after a quarter turn, clockwise and anticlockwise.
  static Grid around2dArray(const Grid& data);
  static Grid around2dArrayReverse(const Grid& data);

  // Cuts a picture into equal pieces, row by row, each placed where it lay.
  static std::vector<rt::Ref<rt::Bitmap>> bitmapSlicer(const rt::BitmapData::Ptr& bmd,
                                                       int x_num = 4, int y_num = 4);
  static std::vector<rt::Ref<rt::Bitmap>> mcSlicer(const rt::DisplayObject& mc, int _width,
                                                   int _height, int x_num = 4, int y_num = 4);

  template <class Range>
  static auto toArray(const Range& value) {
    return std::vector(std::begin(value), std::end(value));
  }

  template <class T>
  static std::vector<T> shuffle(std::vector<T> data) {
    std::vector<T> drawn;
    while (!data.empty()) {
      const auto pick = data.begin() + Random::range(0, static_cast<int>(data.size()) - 1);
      drawn.push_back(std::move(*pick));
      data.erase(pick);
    }
    return drawn;
  }

  template <class T>
  static T clone(const T& source) {
    return ArrayUtil::clone(source);
  }
};
