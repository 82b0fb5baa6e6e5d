#pragma once

#include <string>

#include "runtime/core/Signal.h"
#include "util/SystemBaseClass.h"

namespace rt {
class NotificationLibrary;
struct NotificationEvent;
}  // namespace rt

// What the services for remote and for local notifications have in common.
class BaseNotifications : public SystemBaseClass {
 public:
  bool isSupported() const { return isSupportedPlatform; }
  // The system's own page for this app's notifications.
  bool canOpenDeviceSettings() const;
  void openDeviceSettings();

 protected:
  BaseNotifications(std::string name, rt::NotificationLibrary& library, bool enableDebugLog,
                    IFLogger* logger);

  // From now on every notification event is written to the log.
  void listenForNotifications();
  // A notification has arrived, or has been selected. `summary` begins its line in the log.
  virtual void notificationHandler(const rt::NotificationEvent& event,
                                   const std::string& summary) = 0;
  virtual void logPayloadLine(const std::string& line) const = 0;

  rt::Connection notificationListener;

 private:
  void dispatch(const rt::NotificationEvent& event);

  rt::NotificationLibrary& notificationLibrary;
};
