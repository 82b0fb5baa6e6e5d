/*
 * Lets the player swap pieces on a six by six board and then plays back how fire spreads from the
 * lantern. The layout is kept in board, ChainReaction works out the spread from it, and the panels
 * and marks only show the result. Tapping the lantern starts the playback, which reveals a step
 * every half second with input off. At the end the box is solved if five pumpkins were reached;
 * otherwise the layout stays for another try.
 */
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/halloween/ChainReaction.h"

namespace {

class ChainPanelMC final : public PicturePanelMC {
 public:
  ChainPanelMC() : PicturePanelMC({.key = "HALLOWEEN_CHAIN_PANEL_"}) {}

  void changePanelOnOff(bool on) { panelOnFlg = on; }
  bool getPanelOnOffFlg() const { return panelOnFlg; }

 private:
  bool panelOnFlg = false;  // Whether the present reaction reaches the cell.
};

// Six pieces, to be laid out so that they hand the lantern's fire on to all five pumpkins.
class BOX_HALLOWEEN_CHAIN final : public BOX_BASE {
 public:
  BOX_HALLOWEEN_CHAIN() {
    art("_allPumpkinMC");
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    if (statusFlg == STATUS_PANEL_DISP) {
      if (countUp(dispCnt, steps(0.5))) showNextStep();
    } else if (tapped) {
      for (Cell cell : PANEL_ARR.cells()) {
        if (PANEL_ARR[cell].hitTestBounds(touchPoint) && !touchCell(cell)) break;
      }
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int STATUS_PANEL_DISP = 100;
  static constexpr int VERTICAL_LENGTH = 6;
  static constexpr int SIDE_LENGTH = 6;
  static constexpr int SELECT_PANEL_MAX = 6;
  static constexpr int PUMPKIN_MAX = 5;
  // The picture of bare soil or a pumpkin that the fire has reached.
  static constexpr int PANEL_DISP_ON = 1000;

  // Answers whether the tap goes on to the remaining cells.
  bool touchCell(Cell cell) {
    // Taken from the picture, not from board: a pumpkin that the fire reached shows PANEL_DISP_ON,
    // so a tap on it gets past the next check and clears the reaction.
    const int shown = PANEL_ARR[cell].getPanelNo();
    if (shown == ChainReaction::PANEL_PUMPKIN) return false;
    beforehandReset();
    if (shown == ChainReaction::PANEL_START) {
      startReaction(cell);
      return false;
    }
    return selectNo ? placeSelected(cell) : select(cell);
  }

  bool select(Cell cell) {
    // Only a piece can be picked up first. The second tap may be on bare soil, which moves the
    // piece there.
    if (!ChainReaction::isPiece(board[cell])) return false;
    playSE("SE_WOOD_TAP");
    selectNo = cell;
    showMark(cell);
    return true;
  }

  bool placeSelected(Cell cell) {
    // Copied because showBoard() empties selectNo, while the last line still needs it.
    const Cell selected = *selectNo;
    playSE("SE_WOOD_TAP");
    // A second tap on the same piece swaps it with itself, so nothing moves and only the selection
    // goes.
    std::swap(board[selected], board[cell]);
    showBoard();
    return cell != selected;
  }

  void startReaction(Cell start) {
    // Comes before emplace(), since showBoard() would discard the new reaction. It also sets
    // dispIndex back to 1, so the playback goes on with step 2.
    showBoard();
    reaction.emplace(board, start);
    for (Cell cell : PANEL_ARR.cells()) PANEL_ARR[cell].changePanelOnOff(reaction->reaches(cell));
    PANEL_ARR[start].show();
    setInputEnabled(false);
    changeSceneMode(STATUS_PANEL_DISP);
    playSE("SE_LIGHT_UP");
  }

  void showNextStep() {
    panelDispProcess(reaction->cellsAt(++dispIndex));
    // With a last step of 4, steps 2, 3 and 4 are shown before the result is judged.
    if (dispIndex < reaction->lastStep()) return;
    if (pumpkinNum == PUMPKIN_MAX) {
      solved();
    } else {
      changeSceneMode(STATUS_TAIKI);
      setInputEnabled(true);
    }
  }

  void panelDispProcess(const std::vector<Cell>& cells) {
    for (Cell cell : cells) {
      // Counted up first, as the signs are numbered from 1: the first pumpkin shows sign 1.
      if (board[cell] == ChainReaction::PANEL_PUMPKIN) PUMPKIN_COUNT_ARR[++pumpkinNum].show();
      if (ChainReaction::isPiece(board[cell])) {
        showMark(cell);
      } else {
        PANEL_ARR[cell].changePanelNo(PANEL_DISP_ON);
        PANEL_ARR[cell].show();
      }
    }
    if (!cells.empty()) playSE("SE_LIGHT_UP");
  }

  // The piece's number picks its mark, so the cell must hold a piece. Swaps keep each number on
  // the board once, so one mark for each is enough.
  void showMark(Cell cell) { showAt(SELECT_PANEL_ARR[board[cell]], PANEL_ARR[cell].position()); }

  // A reaction that fell short stays on show until the next tap.
  void beforehandReset() {
    if (reaction) showBoard();
  }

  // Shows the pieces where they stand, with no selection and no reaction.
  void showBoard() {
    selectNo.reset();
    reaction.reset();
    dispCnt = 0;
    dispIndex = 1;
    pumpkinNum = 0;
    for (Cell cell : PANEL_ARR.cells()) {
      ChainPanelMC& panel = PANEL_ARR[cell];
      panel.changePanelNo(board[cell]);
      panel.changePanelOnOff(false);
      // The unlit pumpkins and lantern are painted on the board.
      panel.setVisible(board[cell] != ChainReaction::PANEL_PUMPKIN &&
                       board[cell] != ChainReaction::PANEL_START);
    }
    for (rt::MovieClip& mark : SELECT_PANEL_ARR) park(mark);
    hideAll(PUMPKIN_COUNT_ARR);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    board = PANEL_FIRST_NO_ARR;
    showBoard();
    // A reset during the playback finds input still off.
    setInputEnabled(true);
  }

  // clang-format off
  const Grid<int> PANEL_FIRST_NO_ARR{{  0,   0,   0, 0, 0, 100},
                                     {  0,   0, 100, 0, 0,   0},
                                     {100,   0, 100, 0, 0,   0},
                                     {  1,   2,   3, 4, 5,   6},
                                     {  0,   0,   0, 0, 0,   0},
                                     {  0, 100,   0, 0, 0, 101}};
  // clang-format on
  const Grid<ChainPanelMC&> PANEL_ARR =
      grid<ChainPanelMC>("_panel{}{}MC", VERTICAL_LENGTH, SIDE_LENGTH);
  const Clips SELECT_PANEL_ARR = arts("_selectPanel{}MC", SELECT_PANEL_MAX);
  const Clips PUMPKIN_COUNT_ARR = arts("_pumpkinCnt{}MC", PUMPKIN_MAX);

  Grid<int> board = PANEL_FIRST_NO_ARR;
  std::optional<Cell> selectNo;
  std::optional<ChainReaction> reaction;
  int dispCnt = 0;
  int dispIndex = 1;  // The step shown last.
  // Pumpkins reached so far in this reaction; showBoard() sets it back.
  int pumpkinNum = 0;
};

const rt::ClipClass<ChainPanelMC> panelClass;
const rt::ClipClass<BOX_HALLOWEEN_CHAIN> boxClass;

}  // namespace
