#pragma once

#include "stages/BasePanelMC.h"

// A panel that ignores a change to the number that it already shows.
class SteadyPanelMC : public PicturePanelMC {
 public:
  void changePanelNo(int no) override {
    if (no != panelNo) PicturePanelMC::changePanelNo(no);
  }

 protected:
  using PicturePanelMC::PicturePanelMC;
};
