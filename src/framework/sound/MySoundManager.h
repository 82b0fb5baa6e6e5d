#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound/MySound.h"
#include "runtime/system/FrameListener.h"

class BaseSharedObject;

// Holds every registered sound by name: the effects (SE), and the music (BGM), of which one piece
// is current. An operation on a name that is not registered does nothing, and a query gives 0.
class MySoundManager {
 public:
  // clang-format off
  static constexpr double VOLME_0 = 0,
      VOLME_10 = 0.1,  VOLME_20 = 0.2,  VOLME_30 = 0.3,  VOLME_40 = 0.4,  VOLME_50 = 0.5,
      VOLME_60 = 0.6,  VOLME_70 = 0.7,  VOLME_80 = 0.8,  VOLME_90 = 0.9,  VOLME_100 = 1,
      VOLME_110 = 1.1, VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4, VOLME_150 = 1.5,
      VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9, VOLME_200 = 2,
      VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3, VOLME_240 = 2.4, VOLME_250 = 2.5;
  // clang-format on

  // The levels are kept in `so`. `appSuspended` is the app's live flag, so both must outlive this.
  MySoundManager(BaseSharedObject& so, const bool& appSuspended, int fps);

  // The first registration of a name stays. The volume is at most VOLME_250.
  void addSE(std::string_view seName, std::string_view soundClass, double startTime, int loops,
             double volume);
  void addBGM(std::string_view bgmName, std::string_view soundClass, double startTime, int loops,
              double volume);
  // Null for a name that is not registered.
  const MySound* findSE(std::string_view name) const;
  const MySound* findBGM(std::string_view name) const;

  // From here to no_play_del_all(), nothing happens while the app is suspended.

  // Asking for the current music leaves it running.
  void playBGM(std::string_view bgmName) { playFadeBGM(bgmName, 0); }
  void playFadeBGM(std::string_view bgmName, int msec);
  void stopBGM();
  // The music stays current until it has faded out.
  void stopFadeBGM(int msec);
  // Makes every repetition rise from silence and fall back to it.
  void setLoopFedeBGM(std::string_view bgmName, int msec = 1000);

  // One effect more than cacheSEMax() cuts off the one that was started longest ago.
  void playSE(std::string_view seName);
  void stopSE(std::string_view seName);
  void stopSEAll();

  // The player's switches. A sound that is switched off plays on silently.
  void volOffBGM() { switchOff(mySoundBGMArr); }
  void volOnBGM() { switchOn(mySoundBGMArr); }
  void volOffSE() { switchOff(mySoundSEArr); }
  void volOnSE() { switchOn(mySoundSEArr); }

  // Releases the audio data of every sound that is not playing.
  void no_play_del_all();

  // The game and the system suspend independently, and sounds resume when both have let go.
  void chudanBGM(bool fromSystem = false);
  void rePlayBGM(bool fromSystem = false);
  void chudanSEAll(bool fromSystem = false);
  void rePlaySEAll(bool fromSystem = false);

  // Unlike a suspension, a mute is lifted by whoever lets go first.
  void mute(bool fromSystem = false) { setMuted(fromSystem, true); }
  void unMute(bool fromSystem = false) { setMuted(fromSystem, false); }
  bool isMuted() const { return _isMuted.any(); }
  bool isMutedFromSystem() const { return _isMuted.bySystem; }

  // The category levels, cut to two decimals within 0..1. They are saved a second after the last
  // change. Saved levels reach the sounds only through a write or one of the change...Vol() calls.
  double bgmVol() const { return _bgmVol; }
  void setBgmVol(double vol);
  double seVol() const { return _seVol; }
  void setSeVol(double vol);
  // Reading two levels that differ first sets both to their mean.
  double masterVol();
  void setMasterVol(double vol);
  void changeBgmVol();
  void changeSeVol();
  void changeMasterVol();

  // A sound's default volume is its registered one; its current one is that times the level.
  void changeDefaultBgmVol(std::string_view name, double vol);
  void changeDefaultSeVol(std::string_view name, double vol);
  double getBgmDefaultVolPer(std::string_view name) const;
  double getSeDefaultVolPer(std::string_view name) const;
  double getBgmCurrentVolPer(std::string_view name) const;
  double getSeCurrentVolPer(std::string_view name) const;

  // Points of a volume envelope.
  void startVolBGM(std::string_view name, double volume);
  void startVolSE(std::string_view name, double volume);
  void endVolBGM(std::string_view name, double volume);
  void endVolSE(std::string_view name, double volume);
  void insertVolBGM(std::string_view name, int millisecond, double volume);
  void insertVolSE(std::string_view name, int millisecond, double volume);

  // A reset stops a sound and forgets its envelope. Clearing releases its audio data.
  void resetBGM(std::string_view name);
  void resetSE(std::string_view name);
  void clearBGM(std::string_view name);
  void clearSE(std::string_view name);
  void clearBGMAll();
  void clearSEAll();

  int cacheSEMax() const { return _cacheSEMax; }
  void setCacheSEMax(int count) { _cacheSEMax = count; }

  // The switch is only kept: nothing is written.
  void traceEnable();
  void traceDisable();
  bool isTraceEnabled() const { return _isTrace; }

 private:
  using Registry = std::map<std::string, MySound, std::less<>>;

  // Something that the game and the system ask for separately.
  struct Request {
    bool byGame = false;
    bool bySystem = false;

    void set(bool fromSystem, bool on) { (fromSystem ? bySystem : byGame) = on; }
    bool any() const { return byGame || bySystem; }
  };

  void step();
  void cache(MySound& effect);
  void switchOff(Registry& registry);
  void switchOn(Registry& registry);
  void setMuted(bool fromSystem, bool muted);
  double storeLevel(std::string_view key, double vol);
  void forEverySound(const std::function<void(MySound&)>& action);

  BaseSharedObject& so;
  const bool& appSuspended;

  Registry mySoundSEArr;
  Registry mySoundBGMArr;
  MySound* currentBGM = nullptr;
  std::vector<MySound*> cacheSEArray;
  int _cacheSEMax = 5;

  Request _isChudanBGM;
  Request _isChudanSE;
  Request _isMuted;

  double _bgmVol = 1;
  double _seVol = 1;
  bool soDelayFlg = false;
  int soDelayCnt = 0;
  const int soDelayMax;

  bool _isTrace = false;
  rt::FrameListener loop{[this] { step(); }};
};
