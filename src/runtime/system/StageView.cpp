/*
 * Fits the whole stage into the screen by the smaller of the two ratios, and centres it on whole
 * pixels. A stage of 400 by 700 on a screen of 1000 by 700 gets scale 1 and starts at x = 300.
 */
#include "runtime/system/StageView.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

namespace rt {

View fitStage(const Stage& stage, PixelSize screen, Margins margins) {
  const double stageWidth = stage.stageWidth();
  const double stageHeight = stage.stageHeight();
  const double scale = std::min(screen.width / stageWidth, screen.height / stageHeight);
  const double width = std::round(stageWidth * scale);
  const double height = std::round(stageHeight * scale);
  const Rect area{std::floor((screen.width - width) / 2), std::floor((screen.height - height) / 2),
                  width, height};
  // The offset is in screen pixels, so it must not be scaled itself.
  return {.matrix = Matrix::translation(area.x, area.y) * Matrix::scaling(scale, scale),
          .viewport = margins == Margins::Black ? area : Rect{},
          .background = 0xFF000000 | stage.color()};
}

}  // namespace rt
