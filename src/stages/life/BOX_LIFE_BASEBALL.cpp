/*
 * Alternates between playing a round of lamps and checking the player's taps against it. The start
 * button calls lightUpStart, lightCountUp then runs on each step until the round is shown, and
 * touchCheck judges taps in Mode::Input. ansNum picks the round and lightupNum the place in it,
 * first for the playback and then for the input. A mistake keeps ansNum, so the start button plays
 * the same round again.
 */
#include "framework/input/MyClickManager.h"
#include "stages/BOX_BASE.h"

namespace {

// Three rounds of pitches light up on a target, and the player throws each round back in order.
class BOX_LIFE_BASEBALL final : public BOX_BASE {
 public:
  BOX_LIFE_BASEBALL() {
    latchTaps(startBtnMC, PUSH_START);
    // A tap on the start button is a tap on the box as well, so the two need a latch each.
    clickManager.addEventListener(*this, latching(touchFlg, TOUCH_PANEL, touchPoint));
  }

  void play_loop() override {
    // Both latches are emptied on each step. A press on the start button fills both, and its touch
    // is dropped here instead of counting as the first throw.
    const bool started = take(buttonFlg) == PUSH_START;
    const bool tapped = take(touchFlg) == TOUCH_PANEL;
    if (statusFlg == STATUS_LIGHT_UP) {
      lightCountUp();
    } else if (started && !allRepeated()) {
      lightUpStart();
    } else if (tapped && modeFlg == Mode::Input) {
      touchCheck();
    }
    BOX_BASE::play_loop();
  }

 private:
  enum class Mode { Idling, Wait, Input, Error, Clear };

  static constexpr int STATUS_LIGHT_UP = 100;
  static constexpr int PUSH_START = 1;
  static constexpr int TOUCH_PANEL = 1;
  static constexpr int LIGHT_PANEL_MAX = 25;
  static constexpr int ANS_LAMP_MAX = 3;
  static constexpr int LIGHTUP_INTERVAL = 5;  // In steps, whatever the frame rate.

  // There is no round after the last, so this must not be called once allRepeated is true. The
  // test in play_loop keeps the start button from doing so.
  const Numbered<int>& sequence() const { return LIGHTUP_ORDER_ARR[ansNum + 1]; }
  bool allRepeated() const { return ansNum == ANS_LAMP_MAX; }

  void lightUpStart() {
    playSE("SE_SWITCH_DOWN");
    setPlaying(true);
    hideAll(LIGHT_PANEL_ARR);
    lightupNum = lightupCnt = 0;
    changeMode(Mode::Wait);
  }

  // Lights the next lamp, or darkens the one that is lit.
  void lightCountUp() {
    if (!countUp(lightupCnt, LIGHTUP_INTERVAL)) return;
    rt::MovieClip& lamp = LIGHT_PANEL_ARR[sequence()[lightupNum + 1]];
    lamp.setVisible(!lamp.visible());
    // Each lamp takes two turns, one to light and one to darken, and lightupNum moves on at the
    // second. The seven lamps of round 1 take 14 turns.
    if (lamp.visible()) {
      playSE("SE_LIGHT_UP");
    } else if (++lightupNum == sequence().size()) {
      playSE("SE_SWITCH_UP");
      setPlaying(false);
      // The same counter now counts the player's taps, so it has to start from 0 again.
      lightupNum = 0;
      changeMode(Mode::Input);
    }
  }

  void touchCheck() {
    const auto no = firstHit(LIGHT_PANEL_ARR, touchPoint);
    if (!no) return;

    LIGHT_PANEL_ARR[*no].show();
    // The counter goes up before the comparison, as the sequence is numbered from 1. In round 1
    // the first tap must hit lamp 7, and the seventh, on lamp 19, completes the round.
    if (*no != sequence()[++lightupNum]) {
      changeMode(Mode::Error);
      playSE("SE_FAILURE");
    } else if (lightupNum < sequence().size()) {
      playSE("SE_LIGHT_UP");
    } else {
      ANS_LAMP_ARR[++ansNum].show();
      playSE("SE_SMALL_ANS");
      // Leaving Mode::Input keeps further taps from being judged until the next round has been
      // played.
      changeMode(Mode::Idling);
      if (allRepeated()) solved();
    }
  }

  void setPlaying(bool playing) {
    startBtnMC.setVisible(!playing);
    setInputEnabled(!playing);
    changeSceneMode(playing ? STATUS_LIGHT_UP : STATUS_TAIKI);
  }

  void changeMode(Mode mode) {
    modeFlg = mode;
    modeWaitingTimeMC.setVisible(mode == Mode::Wait);
    modeInutTimeMC.setVisible(mode == Mode::Input);
    modeErrorMC.setVisible(mode == Mode::Error);
    modeClearMC.setVisible(mode == Mode::Clear);
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    // This also ends a playback that is under way, and gives back the button and the input.
    setPlaying(false);
    ansNum = 0;
    hideAll(ANS_LAMP_ARR);
    hideAll(LIGHT_PANEL_ARR);
    changeMode(Mode::Idling);
  }

  void hakoOpen() override {
    BOX_BASE::hakoOpen();
    changeMode(Mode::Clear);
    playSE("SE_ANSER_REINFORC");
  }

  const Numbered<Numbered<int>> LIGHTUP_ORDER_ARR{{7, 8, 9, 13, 17, 18, 19},  //
                                                  {25, 24, 19, 13, 12, 6, 2},
                                                  {11, 7, 13, 9, 15, 19, 23, 17}};
  const Clips LIGHT_PANEL_ARR = arts("_lightPanel{}MC", LIGHT_PANEL_MAX);
  const Clips ANS_LAMP_ARR = arts("_ansLamp{}MC", ANS_LAMP_MAX);
  rt::MovieClip& startBtnMC = child("_startBtnMC");
  rt::MovieClip& modeWaitingTimeMC = art("_modeWaitingTimeMC");
  rt::MovieClip& modeInutTimeMC = art("_modeInutTimeMC");
  rt::MovieClip& modeErrorMC = art("_modeErrorMC");
  rt::MovieClip& modeClearMC = art("_modeClearMC");

  Mode modeFlg = Mode::Idling;
  int ansNum = 0;      // Rounds repeated.
  int lightupNum = 0;  // Lamps of this round that have been played, or entered.
  int lightupCnt = 0;
};

const rt::ClipClass<BOX_LIFE_BASEBALL> boxClass;

}  // namespace
