#include "stages/families/QuarterTurnBox.h"

namespace {

// Twelve small canvases, to be turned until the sides that touch share a paint.
class BOX_PAINTER_SIDE final : public QuarterTurnBox {
 public:
  BOX_PAINTER_SIDE()
      : QuarterTurnBox({.sound = "SE_WOOD_TAP",
                        .answer = {3, 1, 3, 0,  //
                                   2, 0, 1, 3,  //
                                   1, 2, 3, 2}}) {}
};

const rt::ClipClass<BOX_PAINTER_SIDE> boxClass;

}  // namespace
