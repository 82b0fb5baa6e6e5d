#pragma once

#include "runtime/core/Geometry.h"
#include "runtime/core/Ref.h"

namespace rt {
class Sprite;
class Stage;
}  // namespace rt

// The screen's safe area relative to the stage. The one instance is Device::display().
class DisplayInfo {
 public:
  void setup(rt::Stage& stage, double adjustTopLimit = 150, double adjustBottomLimit = 150);

  // In stage coordinates. Before setup() these three warn and answer with zeros.
  rt::Rect safeArea() const;
  // How far the safe area reaches beyond the stage's edge; negative where it cuts into the stage.
  double adjustTop() const;
  double adjustBottom() const;

  // Outlines the stage's content in yellow and the safe area's size in fuchsia.
  void DEBUG_drawSafeArea();
  void DEBUG_reset();

 private:
  // Null, with a warning, before setup().
  rt::Stage* checkedStage() const;

  rt::WeakRef<rt::Stage> _stage;
  rt::Rect _safeArea;
  rt::WeakRef<rt::Sprite> _debugCanvas;
  double _screenScale = 0;
  double _limitTop = 150;
  double _limitBottom = 150;
};
