#include "stages/families/TapCycleBox.h"

namespace {

// Each roller has three strokes of its own.
template <int ROLLER>
struct RollerPanel : PicturePanelMC {
  RollerPanel()
      : PicturePanelMC(
            {.key = "PAINTER_ROLLER_PANEL_" + std::to_string(ROLLER) + "_", .max = 3, .reset = 1}) {
  }
};
struct RollerPanel1MC final : RollerPanel<1> {};
struct RollerPanel2MC final : RollerPanel<2> {};
struct RollerPanel3MC final : RollerPanel<3> {};
struct RollerPanel4MC final : RollerPanel<4> {};
struct RollerPanel5MC final : RollerPanel<5> {};

// Five rollers, to be turned until one stroke of paint runs across them all.
class BOX_PAINTER_ROLLER final : public TapCycleBox {
 public:
  BOX_PAINTER_ROLLER()
      : TapCycleBox(
            {.panel = "_rollerPanel{}MC", .sound = "SE_WOOD_TAP", .answer = {3, 3, 1, 2, 2}}) {
    latchTaps(numbered("_rollerPanel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<RollerPanel1MC> panel1Class;
const rt::ClipClass<RollerPanel2MC> panel2Class;
const rt::ClipClass<RollerPanel3MC> panel3Class;
const rt::ClipClass<RollerPanel4MC> panel4Class;
const rt::ClipClass<RollerPanel5MC> panel5Class;
const rt::ClipClass<BOX_PAINTER_ROLLER> boxClass;

}  // namespace
