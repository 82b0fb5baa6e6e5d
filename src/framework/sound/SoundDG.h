#pragma once

#include <string_view>

class Main;

// A static way to the game's SoundMaster. regist() comes before everything else.
class SoundDG {
 public:
  SoundDG() = delete;

  static void regist();

  static void addSE(std::string_view name, std::string_view soundClass, double startTime, int loops,
                    double volume = 0.8);
  static void addBGM(std::string_view name, std::string_view soundClass, double startTime,
                     int loops, double volume = 0.3);

  static void playSE(std::string_view name);
  static void stopSE(std::string_view name);
  static void playBGM(std::string_view name);
  static void stopBGM();
  // These two fades take a second.
  static void playFadeBGM(std::string_view name);
  static void stopFadeBGM();
  // Makes every repetition of that music fade in and out.
  static void setLoopFade(std::string_view name, int msec = 1000);

 private:
  inline static Main* main = nullptr;
};
