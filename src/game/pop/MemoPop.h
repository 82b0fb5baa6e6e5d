#pragma once

#include "game/pop/BasePop.h"

class DrawingRangeMC;

// A scratch pad over the box. It opens and closes at once, and keeps its drawing in between.
class MemoPop final : public BasePop {
 public:
  MemoPop();

  void popOpen() override { openAtOnce(); }
  void _remove() override;

 private:
  static constexpr int BUTTON_DELETE = 1;

  void onButton(int code) override;
  void closeProsess() override;

  DrawingRangeMC& drawingRangeMC;
};
