#include "stages/families/OrderBox.h"

namespace {

// Six moons, pressed from new to full.
class BOX_STAR_PANEL final : public OrderBox {
 public:
  BOX_STAR_PANEL()
      : OrderBox({.button = "_panel{}MC",
                  .hitArea = "_panel{}HitAreaMC",
                  .answer = {1, 4, 6, 2, 5, 3}}) {
    for (rt::MovieClip& hitArea : HIT_AREA_ARR) hitArea.setAlpha(0);
  }
};

const rt::ClipClass<BOX_STAR_PANEL> boxClass;

}  // namespace
