#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Signal.h"
#include "runtime/phone/ShareLibrary.h"
#include "util/SystemBaseClass.h"

// The system's share sheet. A device without one only says so in the log.
class MyShare final : public SystemBaseClass {
 public:
  static constexpr std::string_view VERSION = "1.0.2";

  using Image = std::shared_ptr<const rt::BitmapData>;

  // The sheet needs neither key.
  explicit MyShare(std::string_view _iosKey = {}, std::string_view _androidKey = {},
                   bool enableDebugLog = false);

  bool isSupported() const { return isSupportedPlatform; }

  // The app is suspended until the sheet closes.
  void shareStrImage(std::string_view msg, Image img = nullptr,
                     std::optional<std::string> url = std::nullopt);
  // The app runs on behind the sheet.
  void shareImage(Image img);
  // The photo-sharing app can be reached directly on iOS only.
  bool isPhotoAppInstalled() const;
  void shareToPhotoApp(const std::string& imageFile);

  // Puts the game's name above the message, and its landing page below.
  void _send_for_image(std::string_view msg, Image img);
  void _send_for_movie(std::string_view msg, std::string_view url);

 private:
  // False when the sheet could not be opened.
  bool toShare(const rt::ShareLibrary::Item& item);
  void shareEventHandler(const rt::ShareEvent& event);

  rt::Connection sheetListener;
};
