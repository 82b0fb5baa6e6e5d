/*
 * Shares the handling of one notification library between services. The constructor records
 * whether the platform is supported, and the settings calls depend on that answer. Once a subclass
 * calls listenForNotifications(), each event goes through dispatch(), which logs actions and group
 * selections itself and passes other events to the subclass.
 */
#include "services/BaseNotifications.h"

#include <fmt/core.h>

#include <utility>

#include "runtime/phone/NotificationLibraries.h"

// Does not connect to the library: dispatch() calls pure virtual methods, which are not available
// until the subclass is constructed.
BaseNotifications::BaseNotifications(std::string name, rt::NotificationLibrary& library,
                                     bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass(std::move(name), enableDebugLog, logger), notificationLibrary(library) {
  isSupportedPlatform = library.isSupported();
}

bool BaseNotifications::canOpenDeviceSettings() const {
  // An unsupported platform is not asked at all.
  return isSupportedPlatform && notificationLibrary.canOpenDeviceSettings();
}

void BaseNotifications::openDeviceSettings() {
  if (!isSupportedPlatform) {
    logInfo("openDeviceSettings() @ この端末はサポートされていません。");
  } else if (!canOpenDeviceSettings()) {
    logInfo("openDeviceSettings() @ サポートされていない機能です。");
  } else {
    notificationLibrary.openDeviceSettings();
  }
}

void BaseNotifications::listenForNotifications() {
  // The handler captures this, so it may run only while the object lives.
  notificationListener =
      notificationLibrary.notifications.connect([this](const auto& event) { dispatch(event); });
}

void BaseNotifications::dispatch(const rt::NotificationEvent& event) {
  const auto state = fmt::format("state={} startup={}", event.applicationState, event.startup);
  if (event.type == rt::NotificationEvent::ACTION) {
    logInfo(fmt::format("actionHandler() @ Action: [{}] identifier={} {}", event.type,
                        event.actionIdentifier, state));
  } else if (event.type == rt::NotificationEvent::GROUP_SELECTED) {
    logInfo(fmt::format("groupSelectedHandler() @ Group Selected: [{}] groupKey={} {}", event.type,
                        event.groupKey, state));
    // Each payload is handed to the subclass, which decides how its line is logged.
    for (const std::string& payload : event.groupPayloads) {
      logPayloadLine("groupSelectedHandler() @ PAYLOAD: " + payload);
    }
  } else {
    // Every type other than the two above ends up here, with the type and state already put into
    // the summary.
    notificationHandler(
        event, fmt::format("notificationHandler() @ Notification: [{}] {}", event.type, state));
  }
}
