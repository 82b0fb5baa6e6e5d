#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class BitmapData;
}

// The one way from a screen to the pages outside the app, the share sheet and the analytics.
class SysUtil {
 public:
  SysUtil() = delete;

  // Asks the system to open the address outside the app. A failure is not reported.
  static void openUrl(std::string_view url);
  static void openPrivacyPolicy(std::string_view lang = "ja");
  static void openReview();
  static void openLineFriend();
  // This game has no server-access component, so this only reports an error.
  static void openContact();

  static void openShare(std::string_view message,
                        std::shared_ptr<const rt::BitmapData> image = nullptr,
                        std::optional<std::string> url = std::nullopt);

  // Sent at most once for each installation. A number other than -1 is appended as "-007".
  static void sendEventUnique(std::string_view eventName, int eventNumber = -1,
                              int eventNumberDigit = 3);
};
