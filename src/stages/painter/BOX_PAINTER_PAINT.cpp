#include "stages/families/TapCycleBox.h"

namespace {

// Each shape of block has its own pictures of the three paints.
template <int SHAPE>
struct PaintPanel : VanishingPanelMC {
  PaintPanel()
      : VanishingPanelMC({.key = "PAINTER_PAINT_PANEL_" + std::to_string(SHAPE) + "_",
                          .min = 0,
                          .max = 3,
                          .reset = 0}) {}
};
struct PaintPanel1MC final : PaintPanel<1> {};
struct PaintPanel2MC final : PaintPanel<2> {};
struct PaintPanel3MC final : PaintPanel<3> {};
struct PaintPanel4MC final : PaintPanel<4> {};
struct PaintPanel5MC final : PaintPanel<5> {};
struct PaintPanel6MC final : PaintPanel<6> {};

// Seventeen blank blocks, to be painted so that no two neighbours are alike. A block's name holds
// its shape and then its number among those of that shape.
class BOX_PAINTER_PAINT final : public TapCycleBox {
 public:
  BOX_PAINTER_PAINT()
      : TapCycleBox({.names = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 31, 41, 42, 51, 52, 61},
                     .sound = "SE_WOOD_TAP",
                     .answer = {2, 3, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 1, 1}}) {
    latchBoxTaps();
  }
};

const rt::ClipClass<PaintPanel1MC> panel1Class;
const rt::ClipClass<PaintPanel2MC> panel2Class;
const rt::ClipClass<PaintPanel3MC> panel3Class;
const rt::ClipClass<PaintPanel4MC> panel4Class;
const rt::ClipClass<PaintPanel5MC> panel5Class;
const rt::ClipClass<PaintPanel6MC> panel6Class;
const rt::ClipClass<BOX_PAINTER_PAINT> boxClass;

}  // namespace
