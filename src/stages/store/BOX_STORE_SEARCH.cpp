/*
 * Latched touches drive a WordSearch, and its cell states are copied to the panel pictures. A
 * press starts a trace, moves carry it on and a release has it judged, while a cancel button frees
 * the letters of its word. The handlers just latch flags; play_loop takes them and works on the
 * board, then calls showBoard to bring pictures and buttons into line.
 */
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/store/WordSearch.h"

namespace {

// What lies over a biscuit: nothing, a ring, icing or a crack.
struct SearchPanelMC final : PicturePanelMC {
  SearchPanelMC() : PicturePanelMC({.key = "STORE_SEARCH_PANEL_"}) {}
};

// A tin of alphabet biscuits, which five names of sweets use up exactly.
class BOX_STORE_SEARCH final : public BOX_BASE {
 public:
  BOX_STORE_SEARCH() {
    art("_dialMC");
    latchBoxDrags();
    latchTaps(CANCEL_ARR);
  }

  void play_loop() override {
    const int phase = take(touchFlg);
    const int cancelled = take(buttonFlg);
    if (phase == GAMEN_MOVE) {
      // A press that missed the grid, or hit a letter of a found word, left the trace empty, so
      // its moves and release do nothing.
      if (board.isTracing()) traceTo(movePoint);
      return;
    }
    if (phase == GAMEN_DOWN) {
      // The cells of a failed trace stay marked until this next press.
      board.clearTrace();
      showBoard();
      traceTo(touchPoint);
    } else if (phase == GAMEN_UP && board.isTracing()) {
      clearCheck();
    }
    if (cancelled != 0) {
      board.cancel(cancelled);
      showBoard();
      playSE("SE_BUTTON");
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int ONE_LINE_MAX = 5;
  static constexpr int NOUN_MAX = 5;

  void traceTo(rt::Point onStage) {
    const auto cell = firstHit(PANEL_ARR, onStage);
    if (!cell || !board.traceTo(*cell)) return;
    playSE("SE_WOOD_TAP");
    showBoard();
  }

  void clearCheck() {
    playSE(board.judge() ? "SE_SMALL_ANS" : "SE_FAILURE");
    showBoard();
    if (board.allFound()) solved();
  }

  void showBoard() {
    for (Cell cell : PANEL_ARR.cells()) {
      PANEL_ARR[cell].changePanelNo(static_cast<int>(board.stateOf(cell)));
    }
    for (int word : CANCEL_ARR.numbers()) CANCEL_ARR[word].setVisible(board.isFound(word));
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    board.reset();
    showBoard();
  }

  const Grid<BasePanelMC&> PANEL_ARR =
      grid<BasePanelMC>("_panel{}{}MC", ONE_LINE_MAX, ONE_LINE_MAX);
  const Clips CANCEL_ARR = numbered("_cancel{}MC", NOUN_MAX);

  // The words need 4 + 5 + 6 + 5 + 5 = 25 letters, as many as the grid has, so a word found along
  // the wrong cells can block another until it is cancelled. CREPE, for one, runs up the last
  // column.
  WordSearch board{{{'E', 'C', 'E', 'I', 'E'},
                    {'K', 'A', 'O', 'K', 'P'},
                    {'K', 'C', 'O', 'C', 'E'},
                    {'C', 'S', 'N', 'A', 'R'},
                    {'A', 'N', 'D', 'Y', 'C'}},
                   {"CAKE", "SNACK", "COOKIE", "CREPE", "CANDY"}};
};

const rt::ClipClass<SearchPanelMC> panelClass;
const rt::ClipClass<BOX_STORE_SEARCH> boxClass;

}  // namespace
