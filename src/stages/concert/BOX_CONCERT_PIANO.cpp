#include "stages/BOX_BASE.h"

namespace {

// A tune of seven notes on three keys. A long note is a key held for a second.
class BOX_CONCERT_PIANO final : public BOX_BASE {
 public:
  BOX_CONCERT_PIANO() { latchPushes(numbered("_whiteKey{}HitAreaMC", WHITE_KEY_MAX), buttonUpFlg); }

  void play_loop() override {
    const int pressed = take(buttonDownFlg);
    const int released = take(buttonUpFlg);
    if (downWhiteKeyNo) timeHeldKey();
    // The step that completes the tune may bring a press too, for which there is no note left.
    if (pressed != 0 && !tuneComplete()) pressKey(pressed);
    if (released != 0) releaseKey(released);
    BOX_BASE::play_loop();
  }

 private:
  enum Length { SHORT_PUSH, LONG_PUSH };
  struct Note {
    int key;
    Length length;
  };

  static constexpr int WHITE_KEY_MAX = 3;

  bool tuneComplete() const { return buttonPushStage == TUNE.size(); }
  const Note& nextNote() const { return TUNE[buttonPushStage + 1]; }

  // A long note counts as soon as it has lasted, with the key still down.
  void timeHeldKey() {
    ++pushCnt;
    const Note& note = nextNote();
    if (note.length == LONG_PUSH && pushCnt >= steps(1) && downWhiteKeyNo == note.key) acceptNote();
  }

  void pressKey(int key) {
    WHITE_KEY_ARR[key].hide();
    downWhiteKeyNo = key;
    pushCnt = 0;
    playSE(KEY_SOUNDS[key]);
  }

  void releaseKey(int key) {
    showAll(WHITE_KEY_ARR);
    if (!downWhiteKeyNo) return;
    const Note& note = nextNote();
    const bool inTime = note.length == LONG_PUSH ? pushCnt >= steps(1) : pushCnt <= steps(1);
    if (inTime && key == note.key) {
      acceptNote();
    } else {
      boxResetProcess();
    }
  }

  void acceptNote() {
    ANS_DOT_ARR[++buttonPushStage].show();
    playSE("SE_BUTTON");
    downWhiteKeyNo.reset();
    if (tuneComplete()) solved();
  }

  void boxResetProcess() override {
    BOX_BASE::boxResetProcess();
    buttonPushStage = 0;
    downWhiteKeyNo.reset();
    pushCnt = 0;
    showAll(WHITE_KEY_ARR);
    hideAll(ANS_DOT_ARR);
  }

  const Numbered<Note> TUNE{{1, LONG_PUSH}, {2, SHORT_PUSH}, {2, SHORT_PUSH}, {2, LONG_PUSH},
                            {1, LONG_PUSH}, {1, SHORT_PUSH}, {3, LONG_PUSH}};
  const Numbered<std::string_view> KEY_SOUNDS{"SE_SCALE_DO", "SE_SCALE_RE", "SE_SCALE_MI"};
  const Clips WHITE_KEY_ARR = arts("_whiteKey{}MC", WHITE_KEY_MAX);
  const Clips ANS_DOT_ARR = arts("_ansDot{}MC", TUNE.size());

  int buttonPushStage = 0;            // The notes accepted so far.
  std::optional<int> downWhiteKeyNo;  // The key that is being timed.
  int pushCnt = 0;
};

const rt::ClipClass<BOX_CONCERT_PIANO> boxClass;

}  // namespace
