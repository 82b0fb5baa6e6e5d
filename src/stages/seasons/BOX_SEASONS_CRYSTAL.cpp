/*
 * Turns up tapped panes two at a time, keeps equal ones up and turns unequal ones down after a
 * delay. turnUp() remembers the first pane in pairCheckNo and compares on the second. A mismatch
 * switches the status and shuts off input, and play_loop() then counts the delay and calls
 * exceptionBoxResetProcess() to resume play.
 */
#include "stages/BOX_BASE.h"
#include "stages/seasons/SteadyPanelMC.h"

namespace {

struct CrystalPanelMC final : SteadyPanelMC {
  CrystalPanelMC() : SteadyPanelMC({.key = "SEASONS_CRYSTAL_PANEL_"}) {}

  // Keeps the panel's number, so the constructor needs to deal the crystals only once.
  void resetPanel() override {
    hide();
    pairFlg = false;
  }
};

// A game of concentration on sixteen frosted panes, which hide eight pairs of snow crystals.
class BOX_SEASONS_CRYSTAL final : public BOX_BASE {
 public:
  BOX_SEASONS_CRYSTAL() {
    changePanelNumbers(PANEL_ARR, FIRST_PANEL_NO);
    latchTaps(HIT_AREA_ARR);
  }

  void play_loop() override {
    const int tapped = take(buttonFlg);
    if (statusFlg == STATUS_EXCEPTION_RESET_DELAY) {
      if (countUp(delayCnt, steps(1))) exceptionBoxResetProcess();
    } else if (tapped != 0) {
      turnUp(tapped);
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STATUS_EXCEPTION_RESET_DELAY = 100;  // A wrong pair is on show.

  void turnUp(int no) {
    BasePanelMC& card = PANEL_ARR[no];
    card.show();
    // Without its hit area an open pane can't be tapped again and matched with itself.
    HIT_AREA_ARR[no].hide();
    playSE("SE_LIGHT_UP");
    if (!pairCheckNo) {
      pairCheckNo = no;
      return;
    }

    // The exchange also empties pairCheckNo, so the next tap starts a new attempt whatever the
    // outcome here. Panes 1 and 16 both hold 1 and stay up, while 1 and 2 hold 1 and 7 and start
    // the delay.
    BasePanelMC& first = PANEL_ARR[*std::exchange(pairCheckNo, std::nullopt)];
    if (first.getPanelNo() == card.getPanelNo()) {
      first.setPairFlg();
      card.setPairFlg();
      clearCheck();
    } else {
      delayCnt = 0;
      changeSceneMode(STATUS_EXCEPTION_RESET_DELAY);
      setInputEnabled(false);
    }
  }

  void clearCheck() {
    for (const BasePanelMC& card : PANEL_ARR) {
      if (!card.getPairFlg()) return;
    }
    solved();
  }

  // Turns down every card that is not paired, and takes input again.
  void exceptionBoxResetProcess() {
    for (int no : PANEL_ARR.numbers()) {
      if (PANEL_ARR[no].getPairFlg()) continue;
      PANEL_ARR[no].resetPanel();
      HIT_AREA_ARR[no].show();
    }
    pairCheckNo.reset();
    changeSceneMode(STATUS_TAIKI);
    setInputEnabled(true);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // Clears the pair flags first, because exceptionBoxResetProcess() skips paired panes and would
    // leave their hit areas hidden.
    for (BasePanelMC& card : PANEL_ARR) card.resetPanel();
    exceptionBoxResetProcess();
  }

  const Numbered<int> FIRST_PANEL_NO{1, 7, 3, 4,  //
                                     4, 6, 2, 8,  //
                                     5, 7, 6, 5,  //
                                     2, 8, 3, 1};
  const Panels PANEL_ARR = numbered<BasePanelMC>("_panel{}MC", FIRST_PANEL_NO.size());
  const Clips HIT_AREA_ARR = numbered("_pushPanel{}HitAreaMC", FIRST_PANEL_NO.size());

  std::optional<int> pairCheckNo;  // The first card of the attempt.
};

const rt::ClipClass<CrystalPanelMC> panelClass;
const rt::ClipClass<BOX_SEASONS_CRYSTAL> boxClass;

}  // namespace
