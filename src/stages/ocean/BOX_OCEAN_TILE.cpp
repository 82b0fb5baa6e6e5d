#include "stages/families/TapCycleBox.h"

namespace {

// Each place has its own four pictures: one drawing, a quarter turn further each time.
struct TilePanelMC : PicturePanelMC {
  explicit TilePanelMC(const char* key) : PicturePanelMC({.key = key, .max = 4, .reset = 1}) {
    resetPanel();
  }
};
struct TilePanel1MC final : TilePanelMC {
  TilePanel1MC() : TilePanelMC("OCEAN_TILE1_PANEL_") {}
};
struct TilePanel2MC final : TilePanelMC {
  TilePanel2MC() : TilePanelMC("OCEAN_TILE2_PANEL_") {}
};
struct TilePanel3MC final : TilePanelMC {
  TilePanel3MC() : TilePanelMC("OCEAN_TILE3_PANEL_") {}
};
struct TilePanel4MC final : TilePanelMC {
  TilePanel4MC() : TilePanelMC("OCEAN_TILE4_PANEL_") {}
};

// Four tiles that make one octopus when they are all the right way up.
class BOX_OCEAN_TILE final : public TapCycleBox {
 public:
  BOX_OCEAN_TILE() : TapCycleBox({.sound = "SE_SWITCH_DOWN", .answer = {4, 3, 3, 2}}) {
    latchTaps(numbered("_panel{}HitAreaMC", PANEL_ARR.size()));
  }
};

const rt::ClipClass<TilePanel1MC> panel1Class;
const rt::ClipClass<TilePanel2MC> panel2Class;
const rt::ClipClass<TilePanel3MC> panel3Class;
const rt::ClipClass<TilePanel4MC> panel4Class;
const rt::ClipClass<BOX_OCEAN_TILE> boxClass;

}  // namespace
