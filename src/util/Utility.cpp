/*
 * Formats and measures numbers, restacks display children by their y, turns grids and cuts
 * pictures into tiles. mcSlicer draws its object once and leaves the cutting to bitmapSlicer.
 */
#include "util/Utility.h"

#include <algorithm>

#include "runtime/display/MovieClip.h"
#include "util/Str.h"

std::string Utility::numberFormat_precise(double val) {
  const std::string text = Str::numberText(val);
  const std::string fraction = text.substr(std::min(text.find('.'), text.size()));
  // The integer part of -0.5 has no sign of its own.
  const bool signLost = val < 0 && val > -1 && !fraction.empty();
  // trunc(-0.5) is -0, which numberFormat writes as "0", so the sign is put back by hand.
  return (signLost ? "-0" : Str::numberFormat(std::trunc(val))) + fraction;
}

unsigned Utility::getDigit(double num) {
  unsigned digits = 1;
  // Infinity stays infinite when divided, so without the finite check the loop would not end.
  for (double rest = std::abs(num); rest >= 10 && std::isfinite(rest); rest /= 10) ++digits;
  return digits;
}

void Utility::sortY(std::vector<rt::DisplayObject*> objList, rt::Sprite& stage) {
  std::erase_if(objList, [&](const auto* object) { return !object || object->parent() != &stage; });
  std::vector<int> places;
  for (const rt::DisplayObject* object : objList) places.push_back(stage.childIndex(*object));
  std::ranges::sort(places);
  std::ranges::stable_sort(objList, {}, &rt::DisplayObject::y);

  // Moving one child shifts others, so the whole order is worked out first.
  auto order = stage.children();
  // Listed children only trade the places they already hold; the others keep theirs. With A, B, C
  // stacked and A at y 30 and C at y 10 listed, the order becomes C, B, A.
  for (std::size_t i = 0; i < places.size(); ++i) order[places[i]] = objList[i];
  // Raising every child in turn, lowest first, leaves the stack in exactly this order.
  for (const auto& child : order) child->raiseToTop();
}

Utility::Grid Utility::around2dArray(const Grid& data) {
  Grid turned(data.empty() ? 0 : data.front().size());
  for (std::size_t column = 0; column < turned.size(); ++column) {
    for (auto row = data.rbegin(); row != data.rend(); ++row) {
      // Reading a column from the bottom row up turns {{1, 2}, {3, 4}} into {{3, 1}, {4, 2}}. A
      // row shorter than the first one throws here.
      turned[column].push_back(row->at(column));
    }
  }
  return turned;
}

Utility::Grid Utility::around2dArrayReverse(const Grid& data) {
  // A quarter turn one way and a half turn make a quarter turn the other way.
  Grid turned = around2dArray(data);
  std::ranges::reverse(turned);
  for (auto& row : turned) std::ranges::reverse(row);
  return turned;
}

std::vector<rt::Ref<rt::Bitmap>> Utility::bitmapSlicer(const rt::BitmapData::Ptr& bmd, int x_num,
                                                       int y_num) {
  const auto whole = rt::make<rt::Bitmap>(bmd);
  std::vector<rt::Ref<rt::Bitmap>> pieces;
  for (int row = 0; row < y_num; ++row) {
    for (int column = 0; column < x_num; ++column) {
      const double width = whole->width() / x_num;
      const double height = whole->height() / y_num;
      // With a width of 100 and 4 columns, column 2 starts at 50, and drawing the picture shifted
      // by -50 brings that part to the piece's origin.
      const rt::Point corner{column * width, row * height};
      pieces.push_back(rt::make<rt::Bitmap>(
          rt::BitmapData::drawn(*whole, static_cast<int>(width), static_cast<int>(height),
                                rt::Matrix::translation(-corner.x, -corner.y))));
      pieces.back()->setPosition(corner);
    }
  }
  return pieces;
}

std::vector<rt::Ref<rt::Bitmap>> Utility::mcSlicer(const rt::DisplayObject& mc, int _width,
                                                   int _height, int x_num, int y_num) {
  return bitmapSlicer(rt::BitmapData::drawn(mc, _width, _height), x_num, y_num);
}
