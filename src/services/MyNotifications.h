#pragma once

#include <string>
#include <string_view>

#include "services/BaseNotifications.h"

// Notifications that the app schedules for itself. It does nothing until it is initialised, which
// this game has no use for.
class MyNotifications final : public BaseNotifications {
 public:
  static constexpr std::string_view APP_CHANNEL = "app_channel";

  explicit MyNotifications(bool enableDebugLog = false);

  void initialize(bool notificationsWhenActive = false);
  bool useNotification() const { return _useNotification; }
  bool notificationsWhenActive() const { return _notificationsWhenActive; }
  bool hasAuthorisation() const;

  // A request that is refused only leaves a warning.
  void reserveNotification(const std::string& title, const std::string& message, int delaySec,
                           std::string_view channelId = APP_CHANNEL);
  void cancelReservedNotifications();
  void dispose() override;

 private:
  void notificationHandler(const rt::NotificationEvent& event, const std::string& summary) override;
  void logPayloadLine(const std::string& line) const override { logInfo(line); }

  bool _useNotification = false;
  bool _notificationsWhenActive = false;
  rt::Connection authorisationListener;
};
