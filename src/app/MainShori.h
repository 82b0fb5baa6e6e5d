#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/system/FrameListener.h"
#include "util/SystemBaseClass.h"

class Migration;
class MyAnalytics;
class MyFirebase;
class MyIDFA;
class MyNotifications;
class MyOptIn;
class MyPushNotifications;
class MyShare;
class MyTenjin;
class MyUMP;

// The lifecycle manager. It measures the screen, owns the platform services, and suspends, resumes,
// restarts and ends the app.
class MainShori final : public SystemBaseClass {
 public:
  MainShori();
  ~MainShori() override;

  static MainShori* instance() { return _instance; }
  // The version number in the application descriptor; "" if there is none to be read.
  static std::string getAppVerFromManifest();

  void init(std::string_view lang = "ja", bool enableDebugLog = false);
  // The opt-in sequence has completed. It may do so more than once.
  void initAfterOptIn();

  // `fromSystem` marks the app's own suspensions, round a video or the share sheet. While one lasts
  // the window's focus events, which pass false, are ignored.
  void activate(bool fromSystem = true);
  void deactivate(bool fromSystem = true);
  void exit() override;
  // Restarts the game at the title.
  void reboot(Main& main);

  static void _active(Main& /*main*/, int /*seconds*/ = 900) { _instance->activate(); }
  static void _chudan(Main& /*main*/, bool /*playVideo*/ = false) { _instance->deactivate(); }

  // The app has suspended itself.
  inline static bool chudanSystemFlg = false;
  // Black bars cover the screen above and below the visible area.
  inline static bool kuroobiFlg = false;
  inline static bool USE_FILL_BLACK = false;
  // The window's size in device pixels.
  inline static double STAGE_WIDTH = 0;
  inline static double STAGE_HEIGHT = 0;
  // The visible area before the cap and the desktop's override.
  inline static double originalDisplayWidth = 0;
  inline static double originalDisplayHeight = 0;
  // Device pixels for each stage unit.
  inline static double screenScale = 0;
  inline static double screenResolutionX = 0;
  inline static double screenResolutionY = 0;
  inline static std::string vNo;

  std::unique_ptr<Migration> migration;
  std::unique_ptr<MyShare> share;
  std::unique_ptr<MyPushNotifications> pushNotification;
  std::unique_ptr<MyNotifications> notification;
  std::unique_ptr<MyAnalytics> analytics;
  std::unique_ptr<MyFirebase> firebase;
  std::unique_ptr<MyTenjin> tenjin;
  std::unique_ptr<MyIDFA> idfa;
  std::unique_ptr<MyUMP> ump;
  std::unique_ptr<MyOptIn> optIn;

 private:
  void measureScreen();
  void createServices(std::string_view lang);
  void recordSuspension();
  bool isRebootDue() const;
  void showInterAd();

  inline static MainShori* _instance = nullptr;

  // The last resume, or the start, in milliseconds since 1970.
  std::int64_t activatedDate;
  rt::FrameListener soundStopper;
  std::vector<rt::Connection> windowEvents;
};
