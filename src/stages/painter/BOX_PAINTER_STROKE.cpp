/*
 * Supplies the figure and its rules to StrokeBox: which pins are joined, which lines are already
 * drawn and when the figure is complete. All of it is worked out from DRAWING_POINT_ARR, the pins
 * in the order of the stroke.
 */
#include <algorithm>
#include <array>

#include "stages/families/StrokeBox.h"

namespace {

using Line = std::pair<int, int>;  // Two pins, the lower number first.

constexpr auto LINES = std::to_array<Line>(
    {{1, 2},  {1, 4},  {2, 3},   {2, 4},   {2, 5},   {3, 5},   {4, 5},  {4, 6},  {4, 7},
     {4, 8},  {5, 8},  {5, 9},   {5, 10},  {6, 11},  {7, 8},   {7, 11}, {7, 14}, {8, 9},
     {9, 12}, {9, 13}, {10, 12}, {11, 12}, {11, 13}, {12, 14}, {13, 14}});

// Gives a line the same form whichever way it is drawn: from 4 to 2 becomes {2, 4}, as LINES has
// it.
Line lineBetween(int from, int to) { return std::minmax(from, to); }

// A figure of 25 lines between 14 pins, to be drawn in one stroke.
class BOX_PAINTER_STROKE final : public StrokeBox {
 public:
  BOX_PAINTER_STROKE()
      : StrokeBox({.points = 14,
                   .DISTANCE_MAX = 25,
                   .lineThickness = 6,
                   .lineColor = 0xF39800,
                   .lineFailureColor = 0xEB3200}) {
    // The stroke passes under the pin heads.
    addChild(art("_buttonMC"));
  }

 private:
  bool passesOver(int pin) const override {
    // The stroke must hold a pin already, as back() needs one.
    const int last = DRAWING_POINT_ARR.back();
    return pin == last || isDrawn(lineBetween(last, pin));
  }

  bool allowsStep(int from, int to) const override {
    return std::ranges::find(LINES, lineBetween(from, to)) != LINES.end();
  }

  void inputCheck() override {
    // An empty stroke is neither a success nor a failure.
    if (DRAWING_POINT_ARR.empty()) return;
    if (std::ranges::all_of(LINES, [this](Line line) { return isDrawn(line); })) {
      solved();
    } else {
      failStroke();
    }
  }

  bool isDrawn(Line line) const {
    const auto drawsIt = [line](int from, int to) { return lineBetween(from, to) == line; };
    // Each two pins in a row make a line, so a stroke of 1, 4, 2 has drawn {1, 4} and {2, 4}.
    return std::ranges::adjacent_find(DRAWING_POINT_ARR, drawsIt) != DRAWING_POINT_ARR.end();
  }
};

const rt::ClipClass<BOX_PAINTER_STROKE> boxClass;

}  // namespace
