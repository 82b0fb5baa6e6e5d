#include "framework/display/McUtil.h"
#include "stages/families/SwapBox.h"

namespace {

// Its timeline makes the picture hop, and stands on the last frame in between.
struct ChessPieceMC final : PicturePanelMC {
  ChessPieceMC() : PicturePanelMC({.key = "GARDEN_CHESS_PANEL_", .holder = "_pieceMC"}) {
    resetPanel();
  }

  void resetPanel() override {
    gotoAndStop(totalFrames());
    McUtil::stopAllClips(*this);
  }
};

// Five chessmen of clipped hedge, each to be stood over the footprints that it can have left.
class BOX_GARDEN_CHESS final : public SwapBox {
 public:
  BOX_GARDEN_CHESS()
      : SwapBox({.panel = "_piece{}MC",
                 .marker = "_selectMC",
                 .markerOffset = {0, -SELECT_LENGTH},
                 .sounds = {.exchange = "SE_PUT"},
                 .start = {5, 3, 4, 1, 2},
                 .answer = {1, 2, 3, 4, 5}}) {
    for (BasePanelMC& piece : PANEL_ARR) piece.resetPanelNo();
    latchBoxTaps();
  }

 private:
  static constexpr double SELECT_LENGTH = 76;

  bool isUnder(int no, rt::Point onStage) const override {
    return !PANEL_ARR[no].isPlaying() && SwapBox::isUnder(no, onStage);
  }

  bool tapGoesOnAfter(Outcome outcome) const override { return outcome == Outcome::Unselected; }

  void exchange(int selected, int other) override {
    SwapBox::exchange(selected, other);
    // Only the piece's own timeline hops. What is nested in it stays stopped.
    PANEL_ARR[selected].gotoAndPlay("ANIM_START");
    PANEL_ARR[other].gotoAndPlay("ANIM_START");
  }

  void boxResetProcess() override {
    SwapBox::boxResetProcess();
    for (BasePanelMC& piece : PANEL_ARR) piece.resetPanel();
  }

  void hakoOpen() override {
    SwapBox::hakoOpen();
    for (BasePanelMC& piece : PANEL_ARR) piece.hide();
  }
};

const rt::ClipClass<ChessPieceMC> pieceClass;
const rt::ClipClass<BOX_GARDEN_CHESS> boxClass;

}  // namespace
