#include <algorithm>
#include <map>

#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

namespace {

// Picture 0 is a cell without a digit. A cell is its own control.
struct SudokuPanelMC final : PicturePanelMC {
  SudokuPanelMC() : PicturePanelMC({.key = "CYBER_SUDOKU_PANEL_", .min = 0, .max = 4}) {
    setPointerEnabled(true);
  }
};

// A sudoku of four by four with four givens, which leave it one solution.
class BOX_CYBER_SUDOKU final : public BOX_BASE {
 public:
  BOX_CYBER_SUDOKU() {
    for (int no : FIRST_PANEL_ARR.numbers()) {
      if (FIRST_PANEL_ARR[no] != 0) continue;
      auto& cell = child<BasePanelMC>("_panel" + std::to_string(no) + "MC");
      PANEL_ARR.emplace(no, cell);
      latchTaps(cell, no);
    }
  }

  void play_loop() override {
    if (const int tapped = take(buttonFlg)) {
      PANEL_ARR.at(tapped).nextPanelNo();
      playSE("SE_LIGHT_UP");
      clearCheck();
    }
    BOX_BASE::play_loop();
  }

 private:
  void clearCheck() {
    const auto isRight = [this](const auto& cell) {
      return cell.second.getPanelNo() == ANSER_PANEL_ARR[cell.first];
    };
    if (std::ranges::all_of(PANEL_ARR, isRight)) solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (const auto& [no, cell] : PANEL_ARR) cell.changePanelNo(0);
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    playSE("SE_ANSER_REINFORC");
  }

  const Numbered<int> FIRST_PANEL_ARR{1, 0, 0, 0,  //
                                      3, 0, 2, 0,  //
                                      0, 0, 0, 0,  //
                                      0, 0, 4, 0};
  const Numbered<int> ANSER_PANEL_ARR{1, 2, 3, 4,  //
                                      3, 4, 2, 1,  //
                                      4, 3, 1, 2,  //
                                      2, 1, 4, 3};
  std::map<int, BasePanelMC&> PANEL_ARR;  // The open cells. The givens are only art.
};

const rt::ClipClass<SudokuPanelMC> panelClass;
const rt::ClipClass<BOX_CYBER_SUDOKU> boxClass;

}  // namespace
