/*
 * Plays a sound through a channel and steers its volume while it runs. A start loads the audio
 * data, works out the opening level and opens the channel, whose end callback starts the next
 * repetition. During playback, sound_loop() turns the position into a step and takes the level
 * from the fade table or, with no fade running, from the envelope. Levels pass through _soundTran,
 * which remembers them under a mute. A stop drops the channel and the data but keeps the envelope
 * for a later start.
 */
#include "framework/sound/MySound.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/system/Clock.h"
#include "util/Log.h"

namespace {

constexpr double UNSET = -1;

// A step that the table lacks or leaves unset is silence.
double levelAt(const std::vector<double>& table, int step) {
  return step >= 0 && step < std::ssize(table) ? std::max(table[step], 0.0) : 0;
}

}  // namespace

MySound::MySound(std::string_view soundClass, double startTime, int loops, double volume,
                 std::string_view name)
    : SoundClass(soundClass),
      _soundName(name),
      startTime(startTime),
      loops(std::max(loops, 1)),
      _defVol(volume),
      _currentVol(volume) {}

bool MySound::load() {
  if (sound) return true;
  try {
    sound.emplace(SoundClass);
  } catch (const rt::Error& error) {
    // A damaged sound file should cost the player that sound, not the game.
    Log::logError("MySound", error.what());
    return false;
  }
  _soundLen = std::max(0, static_cast<int>((sound->length() - startTime) / STEP_MS));
  // An envelope that has points survives the release of the data at a stop. The extra entry gives
  // the end point, at step _soundLen, a place in the table.
  if (!isName()) volumeArr.assign(_soundLen + 1, UNSET);
  return true;
}

bool MySound::_play(int msec) {
  if (!load()) return false;
  _soundChannel.reset();

  // Starting afresh takes the place of a resume, and of the fade that the suspension interrupted.
  if (chudanFlg) fadeFlg = Fade::FADE_NONE;
  _soundTran = prepareStart(msec);
  _soundChannel = sound->play(rePlayFlg ? chudan_position : startTime, soundTran());
  if (!_soundChannel) return false;

  _soundChannel->onEnd([this] { onPlayEnd(); });
  chudanFlg = false;
  rePlayFlg = false;
  _lastPlayTime = rt::milliseconds();
  return true;
}

// The order settles what wins: a switched-off sound opens silent, an envelope goes before a
// fade-in, and a fade-in opens at its step 0, which is silence. A resume keeps currentPos, so an
// envelope goes on from where it was.
double MySound::prepareStart(int msec) {
  if (volumeOffFlg) return 0;
  if (!rePlayFlg) currentPos = 0;
  if (isName()) return getCurrentVolumeArr() * masterVol;
  if (msec > 0) beginFade(Fade::FADE_IN, msec, _currentVol);
  return isFade() ? fadeLevel() : _currentVol;
}

void MySound::onPlayEnd() {
  if (++loop_cnt >= loops) {
    _soundChannel.reset();
  } else {
    _play();
  }
}

void MySound::_stop() {
  chudanFlg = false;
  loop_cnt = 0;
  fadeFlg = Fade::FADE_NONE;
  if (_soundChannel) chudan_position = static_cast<int>(_soundChannel->position());
  _soundChannel.reset();
  sound.reset();
  // Emptied before the call, so that the callback runs once even if it stops this sound again.
  if (const auto callback = std::exchange(fadeCompletionCallback, nullptr)) callback();
}

void MySound::_stop_fade(int msec, std::function<void()> callback) {
  if (_soundChannel) {
    fadeCompletionCallback = std::move(callback);
    beginFade(Fade::FADE_OUT, msec, _soundChannel->volume());
  } else {
    _stop();
    if (callback) callback();
  }
}

void MySound::_chudan() {
  if (!isPlay()) return;
  const Fade interrupted = fadeFlg;
  // _stop() records the position to resume at but clears both flags, so they are set after it. It
  // leaves the fade's table and count alone, and the fade goes on from there.
  _stop();
  chudanFlg = true;
  fadeFlg = interrupted;
}

void MySound::_rePlay() {
  if (!chudanFlg) return;
  // _play() takes a set chudanFlg for a fresh start and would drop the interrupted fade.
  chudanFlg = false;
  rePlayFlg = true;
  _play();
}

void MySound::soundDelete() {
  if (!sound) return;
  _stop();
  _soundLen = 0;
  volumeArr.clear();
}

void MySound::sound_loop() {
  if (!_soundChannel) return;
  const int step = static_cast<int>(std::ceil(_soundChannel->position() / STEP_MS));
  if (step == currentPos) return;

  if (volumeOffFlg) {
    if (_soundChannel->volume() != 0) applyVolume(0);
    return;
  }
  currentPos = step;
  if (isFade()) {
    stepFade();
  } else {
    applyVolume(getCurrentVolumeArr() * masterVol);
  }
}

void MySound::beginFade(Fade fade, int msec, double volume) {
  fadeFlg = fade;
  fadeCnt = 0;
  fadeVol = volume;
  // Whole steps only: 250 ms gives 2, and less than 100 ms gives 0, a fade that ends at the next
  // step.
  fadeLen = std::max(0, msec / STEP_MS);
  buildFade();
}

// With fadeVol 0.8 and fadeLen 4, a fade-in holds 0, 0.2, 0.4, 0.6 and 0.8, and a fade-out the
// reverse. A rebuild during a fade leaves fadeCnt alone, so the fade carries on from its step.
void MySound::buildFade() {
  const double perStep = fadeLen > 0 ? fadeVol / fadeLen : 0;
  fadeArray.resize(fadeLen + 1);
  for (int i = 0; i <= fadeLen; ++i) {
    const double covered = std::min(perStep * i, fadeVol);
    fadeArray[i] = fadeFlg == Fade::FADE_IN ? covered : fadeVol - covered;
  }
}

void MySound::stepFade() {
  if (++fadeCnt < fadeLen) {
    applyVolume(fadeLevel());
  } else if (fadeFlg == Fade::FADE_OUT) {
    _stop();
  } else {
    applyVolume(fadeVol);
    fadeFlg = Fade::FADE_NONE;
  }
}

double MySound::fadeLevel() const { return levelAt(fadeArray, fadeCnt); }

void MySound::_start_vol(double vol) {
  if (load()) setPoint(0, vol);
}

void MySound::_end_vol(double vol) {
  if (load()) setPoint(_soundLen, vol);
}

void MySound::_insert_vol(int millisecond, double vol) {
  // Step 0 is left to _start_vol(), so 30 ms becomes step 1. The upper bound is applied last,
  // which keeps the index inside the table even if _soundLen is 0.
  if (load()) setPoint(std::min(std::max(millisecond / STEP_MS, 1), _soundLen), vol);
}

void MySound::setPoint(int step, double vol) {
  // The points outlive soundDelete(), which empties the levels.
  volumeArr.resize(_soundLen + 1, UNSET);
  volumeArr[step] = std::max(vol, 0.0);
  posArr.insert(step);

  // Redraws the lines between neighbouring points: level 0 at step 0 and level 1 at step 10 give
  // 0.3 at step 3. A lone point has no neighbour, so nothing is drawn.
  for (auto p = posArr.begin(), q = std::next(p); q != posArr.end(); p = q++) {
    const double from = envelopeAt(*p);
    const double slope = (envelopeAt(*q) - from) / (*q - *p);
    for (int k = *p; k < *q; ++k) volumeArr[k] = from + slope * (k - *p);
  }
  loopFlg = posArr.size() > 2 || volumeArr.front() != volumeArr.back();
}

double MySound::envelopeAt(int step) const { return levelAt(volumeArr, step); }

void MySound::_reset_vol() {
  _stop();
  rePlayFlg = false;
  posArr.clear();
  volumeArr.clear();
  loopFlg = false;
}

void MySound::mute(bool muted) {
  _isMuted = muted;
  applyVolume(_soundTran);
}

void MySound::changeDefaultVol(double vol) {
  _defVol = vol;
  changeMasterVol(masterVol);
}

void MySound::changeMasterVol(double vol) {
  masterVol = vol;
  _currentVol = std::trunc(_defVol * vol * VOL_SIGNIFICANT_DIGIT) / VOL_SIGNIFICANT_DIGIT;
  if (isFade()) {
    fadeVol = _currentVol;
    buildFade();
  } else if (isName()) {
    return;  // The envelope's steps apply the level.
  }
  if (isPlay() && !volumeOffFlg) applyVolume(isFade() ? fadeLevel() : _currentVol);
}

void MySound::applyVolume(double vol) {
  changeSoundTranVol(vol);
  if (_soundChannel) _soundChannel->setVolume(soundTran());
}
