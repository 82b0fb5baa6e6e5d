/*
 * Schedules and cancels the app's local notifications and logs those that arrive. The flag
 * _useNotification gates the work: initialize sets it on a supported device, and dispose clears
 * it. Scheduling needs the player's permission as well, while cancelling needs only the flag.
 */
#include "services/MyNotifications.h"

#include <fmt/core.h>

#include <cstdint>
#include <limits>

#include "runtime/phone/NotificationLibraries.h"
#include "runtime/phone/PhoneLibraries.h"
#include "services/SysUtil.h"
#include "util/Device.h"
#include "util/Random.h"

namespace {

rt::LocalNotificationLibrary& library() {
  return *rt::PhoneLibraries::current().localNotifications;
}

}  // namespace

MyNotifications::MyNotifications(bool enableDebugLog)
    : BaseNotifications("MyNotifications", library(), enableDebugLog, nullptr) {
  logInfo("Notifications.VERSION: " + library().version());
}

void MyNotifications::initialize(bool notificationsWhenActive) {
  if (!isSupportedPlatform) return logInfo("init() @ この端末はサポートされていません。");
  logInfo(fmt::format("init() @ 機能を有効化します。notificationsWhenActive: {}",
                      notificationsWhenActive));
  _useNotification = true;
  _notificationsWhenActive = notificationsWhenActive;

  // The library is initialised first, then the listeners are connected, and only then is it set
  // up, so that events raised during the set-up are already heard. The channel declared here is
  // the default one of reserveNotification, and another channel id has no declaration in this
  // class.
  library().initialize();
  authorisationListener = library().authorisationChanged.connect([this](const std::string& status) {
    logInfo("authorisationChangedHandler() @ ステータス: " + status);
  });
  listenForNotifications();
  library().setUp({.notificationsWhenActive = notificationsWhenActive,
                   .channels = {{std::string(APP_CHANNEL), "アプリからのお知らせ"}}});
}

// False until initialize has run, even where the system has already granted permission.
bool MyNotifications::hasAuthorisation() const {
  return _useNotification && library().hasAuthorisation();
}

// Only a supported device can have been enabled, so that one test stands for both.
void MyNotifications::reserveNotification(const std::string& title, const std::string& message,
                                          int delaySec, std::string_view channelId) {
  if (!_useNotification) {
    return logWarning("reserveNotification() @ 通知機能が有効化されていません。");
  }
  if (!hasAuthorisation()) return logWarning("reserveNotification() @ 通知が許可されていません。");
  logInfo(fmt::format("reserveNotification() @ 通知を予約。title: {}, message: {}, delaySec: {}",
                      title, message, delaySec));
  // A delay of zero or less is refused, so this method cannot be used to show something at once.
  if (title.empty() || message.empty() || delaySec <= 0) {
    return logWarning("reserveNotification() @ パラメータに不備があります。");
  }

  // A random id makes it unlikely that one notification shares its id with another. The cast turns
  // a draw above 2147483647 negative, 4294967295 into -1 for example, and only a draw of 0 could
  // give 0.
  const std::uint32_t id = Random::rangeUint(1, std::numeric_limits<std::uint32_t>::max());
  library().schedule({.id = static_cast<std::int32_t>(id),
                      .channel = std::string(channelId),
                      .icon = "ic_stat_qv_default",
                      .alert = title,
                      .title = title,
                      .body = message,
                      .delaySeconds = delaySec});
}

void MyNotifications::cancelReservedNotifications() {
  if (!_useNotification) {
    return logDebug("cancelReservedNotifications() @ 通知機能が有効化されていません。");
  }
  logDebug("cancelReservedNotifications() @ 通知をすべてキャンセルします。");
  library().cancelAll();
  // The badge is reset on Android alone, and is left as it is elsewhere.
  if (Device::isAndroid()) library().setBadge(0);
}

void MyNotifications::dispose() {
  // A second call does nothing. Clearing the flag below makes later requests end in a log line
  // instead of reaching the disposed library, and the base class is disposed of even if
  // notifications were never enabled.
  if (isDisposed) return;
  if (_useNotification) {
    authorisationListener.disconnect();
    notificationListener.disconnect();
    library().dispose();
    _useNotification = false;
  }
  BaseNotifications::dispose();
}

void MyNotifications::notificationHandler(const rt::NotificationEvent& event,
                                          const std::string& summary) {
  logInfo(fmt::format("{} id={}", summary, event.id));
  // Only the notification that launched the app is reported as an event. One that arrives while
  // the app runs is just logged.
  if (!event.startup) return;
  logInfo("notificationHandler() @ 通知からアプリを起動した。");
  SysUtil::sendEvent("SYS_StartupFromNotification");
}
