/*
 * Opens the system's share sheet and keeps the app's suspension in step with it. shareStrImage()
 * suspends the app, and shareEventHandler() resumes it when the library reports that the sheet has
 * closed. The constructor connects that handler only on a supported device, and elsewhere
 * shareStrImage() returns before it suspends anything.
 */
#include "services/MyShare.h"

#include <fmt/core.h>

#include <utility>

#include "app/Main.h"
#include "app/MainShori.h"
#include "runtime/core/Error.h"
#include "runtime/phone/PhoneLibraries.h"
#include "util/Device.h"

namespace {

constexpr std::string_view UNSUPPORTED = "この端末はサポートされていません。";
constexpr std::string_view PHOTO_APP = "instagram";

rt::ShareLibrary& library() { return *rt::PhoneLibraries::current().share; }

}  // namespace

MyShare::MyShare(std::string_view /*_iosKey*/, std::string_view /*_androidKey*/,
                 bool enableDebugLog)
    : SystemBaseClass("MyShare", enableDebugLog) {
  logInfo(fmt::format("MyShare Ver.{}, Share.VERSION:{}", VERSION, library().version()));
  library().initialize();
  isSupportedPlatform = library().isSupported();
  if (!isSupportedPlatform) {
    logInfo(UNSUPPORTED);
    return;
  }
  sheetListener = library().events.connect([this](const auto& event) { shareEventHandler(event); });
}

void MyShare::shareStrImage(std::string_view msg, Image img, std::optional<std::string> url) {
  logDebug(fmt::format("shareStrImage() @ msg: {}", msg));
  logDebug(fmt::format("shareStrImage() @ img: {}", img != nullptr));
  logDebug("shareStrImage() @ url: " + url.value_or("null"));
  if (!isSupportedPlatform) return logInfo(UNSUPPORTED);

  MainShori::instance()->deactivate();
  // A sheet that never opened will never close, and nothing else would resume the app.
  if (!toShare({std::string(msg), std::move(img), std::move(url)})) {
    MainShori::instance()->activate();
  }
}

void MyShare::shareImage(Image img) { toShare({.image = std::move(img)}); }

// Turns the library's rt::Error into false, which tells shareStrImage() to resume the app itself.
bool MyShare::toShare(const rt::ShareLibrary::Item& item) {
  try {
    library().share(item);
    return true;
  } catch (const rt::Error& error) {
    logError(std::string("toShare でERROR発生") + error.what());
    return false;
  }
}

// The platform is tested first, so the library is asked about the app on iOS only.
bool MyShare::isPhotoAppInstalled() const {
  return Device::isIos() && library().isAppInstalled(PHOTO_APP);
}

void MyShare::shareToPhotoApp(const std::string& imageFile) {
  if (isPhotoAppInstalled()) library().shareFileToApp(PHOTO_APP, imageFile);
}

// With the name "Game" and the message "Hi", the text is "Game", "Hi" and the link on three lines.
// The link is part of the text, so no separate url is passed.
void MyShare::_send_for_image(std::string_view msg, Image img) {
  shareStrImage(
      fmt::format("{}\n{}\nアプリ→https://{}/{}", main->appName, msg, main->domain, main->scheme),
      std::move(img));
}

void MyShare::_send_for_movie(std::string_view /*msg*/, std::string_view /*url*/) {
  logWarning("_send_for_movie() @ 現在この機能は使われていません");
}

void MyShare::shareEventHandler(const rt::ShareEvent& event) {
  logDebug(fmt::format("shareEventHandler() @ type: {}, activity: {}, error: {}", event.type,
                       event.activity, event.error));
  // Other events are only logged and do not resume the app.
  if (event.type == rt::ShareEvent::CLOSED) MainShori::instance()->activate();
}
