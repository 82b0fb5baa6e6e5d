#pragma once

#include <memory>
#include <string_view>

class Main;
class MySoundManager;

// The game's one sound service: it registers every effect and the music, and plays them by name.
// A name that is not registered is silent, so callers may build names such as "SE_HIT_" + bounce.
// All but muteSet() forward to MySoundManager, which documents them.
class SoundMaster {
 public:
  // The entry object always comes from Main::getInstance(), whatever is passed here.
  explicit SoundMaster(Main* main = nullptr, bool enableLog = false);
  ~SoundMaster();

  void playSE(std::string_view name);
  void stopSE(std::string_view name);
  void stopSEAll();

  void playBGM(std::string_view name);
  void stopBGM();
  void playFadeBGM(std::string_view name, int msec = 1000);
  void stopFadeBGM(int msec = 1000);

  void chudanBGM(bool fromSystem = false);
  void rePlayBGM(bool fromSystem = false);
  void chudanSEAll(bool fromSystem = false);
  void rePlaySEAll(bool fromSystem = false);

  void volOffBGM();
  void volOnBGM();
  void volOffSE();
  void volOnSE();
  // Switches music and effects off if the save record's `soundNg` is 1, and on otherwise.
  void muteSet();

  void resetBGM(std::string_view name);
  void resetSE(std::string_view name);
  void clearBGM(std::string_view name);
  void clearSE(std::string_view name);
  void clearBGMAll();
  void clearSEAll();

  void changeDefaultBgmVol(std::string_view name, double vol);
  void changeDefaultSeVol(std::string_view name, double vol);
  double getBgmDefaultVolPer(std::string_view name) const;
  double getSeDefaultVolPer(std::string_view name) const;
  double getBgmCurrentVolPer(std::string_view name) const;
  double getSeCurrentVolPer(std::string_view name) const;

  double bgmVol() const;
  void setBgmVol(double vol);
  double seVol() const;
  void setSeVol(double vol);
  double masterVol();
  void setMasterVol(double vol);
  void initMasterVolume();

  const std::unique_ptr<MySoundManager> sm;

 private:
  Main& main;
};
