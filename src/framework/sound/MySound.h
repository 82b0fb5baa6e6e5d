#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system/Sound.h"

// One registered sound, which plays on at most one channel at a time and holds its audio data only
// from a start to the next stop. Fades and envelopes move in steps of 100 ms of playback.
// MySoundManager is its only user.
class MySound {
 public:
  static constexpr int STEP_MS = 100;
  static constexpr int VOL_SIGNIFICANT_DIGIT = 1000;

  MySound(std::string_view soundClass, double startTime, int loops, double volume,
          std::string_view name);
  MySound(const MySound&) = delete;
  MySound& operator=(const MySound&) = delete;

  // Starts or restarts, fading in over `msec` if that is above 0. False when there is no channel
  // to be had, or the sound's file cannot be read.
  bool _play(int msec = 0);
  void _stop();
  // `callback` runs once the sound has stopped, whatever stopped it.
  void _stop_fade(int msec, std::function<void()> callback);
  void _chudan();
  void _rePlay();
  // Releases the audio data and the envelope's levels.
  void soundDelete();
  // Moves a fade or an envelope on, if playback has entered a new step.
  void sound_loop();

  // The envelope is a straight line between neighbouring points, and silence outside them.
  void _start_vol(double vol);
  void _end_vol(double vol);
  void _insert_vol(int millisecond, double vol);
  // Stops, and forgets the envelope and the place to resume at.
  void _reset_vol();
  double getCurrentVolumeArr() const { return envelopeAt(currentPos); }

  void mute(bool muted);
  void volumeEnable() { volumeOffFlg = false; }
  void volumeDisable() { volumeOffFlg = true; }
  void changeDefaultVol(double vol);
  // Sets the level of the sound's category.
  void changeMasterVol(double vol);
  // Sets the volume that a lifted mute returns to, without touching the channel.
  void changeSoundTranVol(double vol) { _soundTran = vol; }
  // The same, and the channel gets it through the mute.
  void applyVolume(double vol);

  void traceEnable() { _isTrace = true; }
  void traceDisable() { _isTrace = false; }
  bool isTraceEnabled() const { return _isTrace; }

  const std::string& soundName() const { return _soundName; }
  // In steps. Known once the audio data has been made.
  int soundLen() const { return _soundLen; }
  const rt::SoundChannel* soundChannel() const { return _soundChannel.get(); }
  double defVol() const { return _defVol; }
  double currentVol() const { return _currentVol; }
  double soundTran() const { return _isMuted ? 0 : _soundTran; }
  std::int64_t lastPlayTime() const { return _lastPlayTime; }
  bool isPlay() const { return _soundChannel != nullptr; }
  bool isVolumeOff() const { return volumeOffFlg; }
  bool isChudan() const { return chudanFlg; }
  // Whether an envelope is set, and whether it varies.
  bool isName() const { return !posArr.empty(); }
  bool isLoop() const { return loopFlg; }
  bool isFade() const { return fadeFlg != Fade::FADE_NONE; }
  bool isMuted() const { return _isMuted; }

 private:
  enum class Fade { FADE_NONE, FADE_OUT, FADE_IN };

  bool load();
  // The volume at which a play begins. Sets the fade-in up, if `msec` asks for one.
  double prepareStart(int msec);
  void onPlayEnd();

  void beginFade(Fade fade, int msec, double volume);
  void buildFade();
  void stepFade();
  double fadeLevel() const;

  void setPoint(int step, double vol);
  double envelopeAt(int step) const;

  const std::string SoundClass;
  const std::string _soundName;
  const double startTime;
  const int loops;

  std::optional<rt::Sound> sound;
  std::unique_ptr<rt::SoundChannel> _soundChannel;
  int _soundLen = 0;
  int currentPos = 0;
  int loop_cnt = 0;
  std::int64_t _lastPlayTime = 0;

  double _defVol;
  double _currentVol;
  double masterVol = 1;
  double _soundTran = 0;
  bool _isMuted = false;
  bool volumeOffFlg = false;

  bool chudanFlg = false;
  bool rePlayFlg = false;
  int chudan_position = 0;

  Fade fadeFlg = Fade::FADE_NONE;
  double fadeVol = 0;
  int fadeLen = 0;
  int fadeCnt = 0;
  std::vector<double> fadeArray;
  std::function<void()> fadeCompletionCallback;

  std::set<int> posArr;
  std::vector<double> volumeArr;
  bool loopFlg = false;

  bool _isTrace = false;
};
