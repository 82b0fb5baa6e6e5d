#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class BitmapData;
}

// The one way from a screen to the pages outside the app, the share sheet and the other services.
class SysUtil {
 public:
  static constexpr int NO_NUMBER = -1;

  SysUtil() = delete;

  // Opens a web address outside the app, or on a phone an address of its store. Anything else is
  // ignored, and so is a failure.
  static void openUrl(std::string_view url);
  static bool mayOpen(std::string_view address);
  static void openPrivacyPolicy(std::string_view lang = "ja");
  static void openReview();
  static void openLineFriend();
  static void openSocialPage();
  // The landing page of this app, or of another of ours.
  static std::string storeRedirectUrl(std::optional<std::string_view> appPrefix = std::nullopt);
  // This game has no server-access component, so these two only report an error.
  static void openContact();
  static void sendDebugData(std::string_view className, std::string_view eventName,
                            std::string_view data);

  static void openShare(std::string_view message,
                        std::shared_ptr<const rt::BitmapData> image = nullptr,
                        std::optional<std::string> url = std::nullopt);

  // A number is appended as "-007".
  static void sendEvent(std::string_view eventName, int eventNumber = NO_NUMBER,
                        int eventNumberDigit = 3);
  // Delivered at most once for each installation.
  static void sendEventUnique(std::string_view eventName, int eventNumber = NO_NUMBER,
                              int eventNumberDigit = 3);
  // A stage's attempts are counted only until it has been cleared.
  static void sendStageStartEvent(int stageNo, bool isCleared);
  static void sendStageClearEvent(int stageNo, bool isCleared);
  static void sendStageHintEvent(int stageNo, int hintNo);
  static void sendAfterEvent(int stageNo);

  static bool isSupportedPushNotification();
  static bool hasPushNotificationAuth();
  static bool canOpenPushNotificationDeviceSettings();
  static void openPushNotificationDeviceSettings();

  static bool isSupportedLocalNotification();
  static bool hasLocalNotificationAuth();
  static bool canOpenLocalNotificationDeviceSettings();
  static void openLocalNotificationDeviceSettings();
  static void initLocalNotification(bool enableNotificationsWhenActive = false);
  static void reserveLocalNotification(const std::string& title, const std::string& message,
                                       int delaySec, std::string_view channelId = "app_channel");
  static void cancelReservedLocalNotifications();

  static int getPlayTimeSec();
  static int getISViewsCount();
  static int getRVViewsCount();
  static void resetPlayData();

  // Sixteen letters, drawn and saved when they are first needed.
  static std::string getUserId();
  static std::string zeroPadding(int number, int digit = 3);
};
