#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/phone/PhoneLibrary.h"

namespace rt {

// A notification has arrived, or the player has done something with one.
struct NotificationEvent {
  static constexpr std::string_view NOTIFICATION = "notification";
  static constexpr std::string_view SELECTED = "notification_selected";
  static constexpr std::string_view ACTION = "action";
  static constexpr std::string_view GROUP_SELECTED = "group_selected";

  std::string_view type;
  std::string applicationState;
  bool startup = false;  // It has started the app.
  std::int32_t id = 0;
  std::string payload;
  std::string actionIdentifier;
  std::string groupKey;
  std::vector<std::string> groupPayloads;
};

// What an app tells the system of its notifications before it has any.
struct NotificationService {
  struct Action {
    std::string identifier;
    std::string title;
  };
  struct Category {
    std::string identifier;
    std::vector<Action> actions;
  };
  struct Channel {
    std::string identifier;
    std::string name;
  };
  enum class Type { Local, FirebaseCloudMessaging };

  Type type = Type::Local;
  bool sandboxMode = false;
  bool notificationsWhenActive = false;
  std::vector<Category> categories;
  std::vector<Channel> channels;
};

// What remote and local notifications have in common.
class NotificationLibrary : public PhoneLibrary {
 public:
  virtual void initialize() {}
  virtual void setUp(const NotificationService& /*service*/) {}
  virtual bool hasAuthorisation() const { return false; }
  virtual bool canOpenDeviceSettings() const { return false; }
  virtual void openDeviceSettings() {}

  Signal<const std::string&> authorisationChanged;
  Signal<const NotificationEvent&> notifications;
};

struct RegistrationEvent {
  enum class Type { TokenChanged, Registering, Success, Failure, Error, Unregistered };

  Type type = Type::Registering;
  std::string data;  // The token, for TokenChanged and Success.
  int errorCode = 0;
};

class PushLibrary : public NotificationLibrary {
 public:
  virtual std::string authorisationStatus() const {
    return std::string(Authorisation::UNSUPPORTED);
  }
  // Answers with `authorisationChanged`.
  virtual void requestAuthorisation() {}
  // Answers with `registration`, where Success or Failure comes last.
  virtual void registerDevice() {}

  Signal<const RegistrationEvent&> registration;
};

class LocalNotificationLibrary : public NotificationLibrary {
 public:
  struct Notification {
    std::int32_t id = 0;
    std::string channel;
    std::string icon;
    std::string alert;
    std::string title;
    std::string body;
    int delaySeconds = 0;
  };

  virtual void schedule(const Notification& /*notification*/) {}
  virtual void cancelAll() {}
  virtual void setBadge(int /*number*/) {}
  virtual void dispose() {}
};

}  // namespace rt
