#include "framework/display/MyMove.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "stages/store/GumTubes.h"

namespace {

// One place in a tube, which shows the ball that lies there.
class GumBallMC final : public PicturePanelMC {
 public:
  GumBallMC() : PicturePanelMC({.key = "STORE_GUM_PANEL_"}) {}

  void play_loop() { myMover.play_loop(); }
  bool getMoveFlg() const { return myMover.isMoving(); }

  // An empty place keeps its last picture, and so its bounds.
  void changePanelNo(int colour) override {
    panelNo = colour;
    setVisible(colour != GumTubes::EMPTY);
    if (visible()) PicturePanelMC::changePanelNo(colour);
  }

  // Drops a ball in from the place above.
  void moveChangePanelNo(int colour, std::string_view soundTag = {}, MyMove::Callback onEnd = {}) {
    changePanelNo(colour);
    setY(fallStartY);
    myMover.moveSetGravity(*this, x(), baseY, soundTag, 5, std::move(onEnd));
  }

  void moveStop() {
    myMover.moveAllStop();
    setY(baseY);
  }

  void _remove() override {
    myMover._remove();
    PicturePanelMC::_remove();
  }

 private:
  const double baseY = y();
  const double fallStartY = baseY - height();
  MyMove myMover;
};

// A gumball machine whose sixteen balls are to be sorted by colour. A tap on a bottom ball selects
// its tube, and a tap on a marked tube sends the ball there.
class BOX_STORE_GUM final : public BOX_BASE {
 public:
  BOX_STORE_GUM() {
    hideAll(HIT_AREA_ARR);
    hideAll(arts("_inLight{}MC", ROT_MAX));
    latchBoxTaps();
  }

  void play_loop() override {
    const bool tapped = take(buttonFlg) != 0;
    for (GumBallMC& ball : BALL_ARR) ball.play_loop();
    for (const GumBallMC& ball : BALL_ARR) {
      if (ball.getMoveFlg()) return;
    }
    if (tapped) touchCheck();
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int ROT_MAX = 5;
  static constexpr int ROT_IN_MAX = GumTubes::ROT_IN_MAX;

  static GumTubes startTubes() {
    return GumTubes({{1, 2}, {3, 3, 1, 4}, {4, 3, 1, 2}, {2, 3, 4}, {2, 4, 1}});
  }

  void touchCheck() {
    for (int tube : HIT_AREA_ARR.numbers()) {
      if (tubes.count(tube) > 0 && BALL_ARR[{tube, 1}].hitTestBounds(touchPoint)) {
        const bool wasSelected = selectNo == tube;
        dispReset();
        if (!wasSelected) select(tube);
        playSE("SE_WOOD_TAP");
        return;
      }
      if (selectNo && HIT_AREA_ARR[tube].hitTestBounds(touchPoint) && tubes.move(*selectNo, tube)) {
        dropBalls(*selectNo, tube);
        dispReset();
        // The finger shows only the first move: once a ball has left a tube, the player knows how.
        tapHandMC.hide();
      }
    }
  }

  void select(int tube) {
    selectNo = tube;
    showAt(selectMC, {BALL_ARR[{tube, 1}].x(), selectMC.y()});
    OUT_LIGHT_ARR[tube].show();
    for (int to : ARROW_ARR.numbers()) ARROW_ARR[to].setVisible(tubes.canMove(tube, to));
  }

  // Shows a move that the tubes have made.
  void dropBalls(int from, int to) {
    for (int place = 1; place <= tubes.count(from); ++place) drop({from, place});
    BALL_ARR[{from, tubes.count(from) + 1}].changePanelNo(GumTubes::EMPTY);
    drop({to, tubes.count(to)}, "SE_HIT", [this] {
      if (tubes.isSorted()) solved();
    });
  }

  void drop(Cell place, std::string_view soundTag = {}, MyMove::Callback onEnd = {}) {
    BALL_ARR[place].moveChangePanelNo(colourAt(place), soundTag, std::move(onEnd));
  }

  int colourAt(Cell place) const { return tubes.colourAt(place.row, place.column); }

  void dispReset() {
    park(selectMC);
    selectNo.reset();
    hideAll(OUT_LIGHT_ARR);
    hideAll(ARROW_ARR);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (GumBallMC& ball : BALL_ARR) ball.moveStop();
    tubes = startTubes();
    for (Cell place : BALL_ARR.cells()) BALL_ARR[place].changePanelNo(colourAt(place));
    dispReset();
    tapHandMC.show();
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    for (GumBallMC& ball : BALL_ARR) ball.hide();
    // The open art keeps the finished sort in view, each full tube in the colour it was sorted to.
    for (int tube : SORTED_TUBE_ARR.numbers()) {
      SORTED_TUBE_ARR[tube].setVisible(tubes.count(tube) > 0);
      if (tubes.count(tube) > 0) SORTED_TUBE_ARR[tube].gotoAndStop(colourAt({tube, 1}));
    }
    dispReset();
    topHiddenMC.hide();
    underHiddenMC.hide();
  }

  // A row of this grid is a tube, and a column a place in it.
  const Grid<GumBallMC&> BALL_ARR = grid<GumBallMC>("_ball{}{}MC", ROT_MAX, ROT_IN_MAX);
  const Clips HIT_AREA_ARR = arts("_rot{}HitAreaMC", ROT_MAX);
  const Clips OUT_LIGHT_ARR = arts("_outLight{}MC", ROT_MAX);
  const Clips ARROW_ARR = arts("_destinationArrow{}MC", ROT_MAX);
  const Clips SORTED_TUBE_ARR = arts("_hakoOpenMC._sortedTube{}MC", ROT_MAX);
  rt::MovieClip& selectMC = art("_selectMC");
  rt::MovieClip& topHiddenMC = art("_topHiddenMC");
  rt::MovieClip& underHiddenMC = art("_underHiddenMC");
  rt::MovieClip& tapHandMC = art("_tapHandMC");

  GumTubes tubes = startTubes();
  std::optional<int> selectNo;
};

const rt::ClipClass<GumBallMC> panelClass;
const rt::ClipClass<BOX_STORE_GUM> boxClass;

}  // namespace
