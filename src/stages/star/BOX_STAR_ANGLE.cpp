#include "stages/families/OrderBox.h"

namespace {

// The eight points of a compass, clockwise from north, pressed as the shooting star flew.
class BOX_STAR_ANGLE final : public OrderBox {
 public:
  BOX_STAR_ANGLE()
      : OrderBox({.button = "_pushBtn{}MC",
                  .hitArea = "_pushButton{}HitAreaMC",
                  .answer = {5, 2, 3, 4, 1, 6, 7, 8}}) {}
};

const rt::ClipClass<BOX_STAR_ANGLE> boxClass;

}  // namespace
