#include "stages/families/DialBox.h"

namespace {

// Five blossom dials, each to be pointed at the thing that it bears on its heart.
class BOX_SEASONS_SAKURA final : public DialBox {
 public:
  BOX_SEASONS_SAKURA()
      : DialBox({.dial = "_dialBtn{}MC",
                 .hitArea = "_dialButton{}HitAreaMC",
                 .positions = 8,
                 .turnSeconds = 0.2,
                 .start = {0, 0, 0, 0, 0},
                 .answer = {3, 5, 0, 2, 7}}) {}
};

const rt::ClipClass<BOX_SEASONS_SAKURA> boxClass;

}  // namespace
