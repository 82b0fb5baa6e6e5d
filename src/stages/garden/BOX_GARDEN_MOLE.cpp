/*
 * Plays a puzzle of seven clips that slide up or down, where a tap on a standing one also moves
 * others according to two tables. A tap sets the new states at once and starts the slides;
 * moleMoverFlg then makes play_loop() step the slides instead of acting on taps. When the last
 * slide has ended, the box is solved if no mole is left standing.
 */
#include "app/Main.h"
#include "framework/display/MyMove.h"
#include "framework/display/Tutility.h"
#include "stages/BOX_BASE.h"

namespace {

// A mole that slides between where it was placed and the bottom of its hole.
class MoleMC final : public rt::MovieClip {
 public:
  MoleMC() { Tutility::toEnabled(*this, false); }

  void play_loop() { myMover.play_loop(); }
  void statMoleUpProcess() { slideTo(Stat::Up); }
  void statMoleDiveProcess() { slideTo(Stat::Dive); }
  // Sets the state alone. instantMove() must follow, as it takes the height from this state.
  void setMoleStatReset() { moleStat = Stat::Up; }
  void instantMove() {
    myMover.moveAllStop();
    setY(restingY());
  }

  bool getMoleStat() const { return moleStat == Stat::Up; }
  bool getMoleMoveFlg() const { return myMover.isMoving(); }

 private:
  enum class Stat { Dive, Up };

  static constexpr double HOLE_DEPTH = 100;
  static constexpr double MOVE_SECONDS = 0.4;

  double restingY() const { return moleStat == Stat::Up ? initialPosY : sinkedPosY; }

  void slideTo(Stat stat) {
    // A mole already in that state gets no slide. The state changes before the slide is set up, so
    // restingY() gives the new height.
    if (std::exchange(moleStat, stat) == stat) return;
    myMover.moveSetGradually(*this, x(), restingY(), moveFrame);
  }

  Stat moleStat = Stat::Dive;
  const double initialPosY = y();
  const double sinkedPosY = initialPosY + HOLE_DEPTH;
  const int moveFrame = static_cast<int>(Main::getInstance()->fps * MOVE_SECONDS);
  MyMove myMover;
};

// Seven moles, to be sent down all at once. Each one that is hit wakes some and drags others along.
class BOX_GARDEN_MOLE final : public BOX_BASE {
 public:
  BOX_GARDEN_MOLE() {
    hideAll(HIT_AREA_ARR);
    for (auto cover : {"_hydeTopMC", "_hydeUnderMC", "_topMaskMC", "_underMaskMC"}) art(cover);
    latchBoxTaps();
  }

  void play_loop() override {
    // Taken in every step, so a tap made during a slide is dropped and not kept for later.
    const bool tapped = take(buttonFlg) == BOX_TAPPED;
    if (moleMoverFlg) {
      stepMoles();
    } else if (tapped) {
      touchCheck();
    }
    BOX_BASE::play_loop();
  }

 private:
  static constexpr int MOLE_MAX = 7;

  void touchCheck() {
    for (int no : MOLE_ARR.numbers()) {
      if (!MOLE_ARR[no].getMoleStat() || !HIT_AREA_ARR[no].hitTestBounds(touchPoint)) continue;
      // A tap on mole 1 raises 5 and lowers 4 and 1; those already there stay put.
      for (int woken : MOLE_UP_TARGET[no]) MOLE_ARR[woken].statMoleUpProcess();
      for (int dragged : MOLE_DIVE_TARGET[no]) MOLE_ARR[dragged].statMoleDiveProcess();
      MOLE_ARR[no].statMoleDiveProcess();
      moleMoverFlg = true;
      playSE("SE_WOOD_TAP");
      return;
    }
  }

  void stepMoles() {
    for (MoleMC& mole : MOLE_ARR) mole.play_loop();
    moleMoverFlg = anyMole(&MoleMC::getMoleMoveFlg);
    // States change when a slide starts, so they are judged only once nothing moves.
    if (!moleMoverFlg && !anyMole(&MoleMC::getMoleStat)) solved();
  }

  bool anyMole(bool (MoleMC::*test)() const) const {
    for (const MoleMC& mole : MOLE_ARR) {
      if ((mole.*test)()) return true;
    }
    return false;
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    for (MoleMC& mole : MOLE_ARR) {
      mole.setMoleStatReset();
      mole.instantMove();
    }
  }

  const Numbered<std::vector<int>> MOLE_UP_TARGET{{5}, {4, 6}, {6, 7}, {5}, {1, 3}, {}, {1, 4}};
  const Numbered<std::vector<int>> MOLE_DIVE_TARGET{{4}, {1, 3}, {2}, {1}, {7}, {5}, {2}};
  const Numbered<MoleMC&> MOLE_ARR = numbered<MoleMC>("_mole{}MC", MOLE_MAX);
  const Clips HIT_AREA_ARR = arts("_mole{}HitAreaMC", MOLE_MAX);

  bool moleMoverFlg = false;
};

const rt::ClipClass<MoleMC> moleClass;
const rt::ClipClass<BOX_GARDEN_MOLE> boxClass;

}  // namespace
