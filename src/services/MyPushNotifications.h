#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/BaseNotifications.h"
#include "services/CallbackSlot.h"

namespace rt {
struct RegistrationEvent;
}

class ApiHelper;

// Registers for remote notifications, and keeps the push server told of the device's token. Until
// it has been initialised on a device that supports them, every question is answered with no and
// every request calls back at once.
class MyPushNotifications final : public BaseNotifications {
 public:
  // A token that has not changed is sent again after this long.
  static constexpr int TOKEN_RESEND_DAYS = 7;

  explicit MyPushNotifications(bool enableDebugLog = false, IFLogger* logger = nullptr);
  ~MyPushNotifications() override;

  void initialize(bool notificationsWhenActive = false, bool sandboxMode = false);

  std::string authorisationStatus() const;
  // The player has not been asked yet.
  bool isAuthorisationRequired() const;
  bool hasAuthorisation() const;
  std::optional<std::string> fcmToken() const;

  // Both call back once, whatever the outcome.
  void requestAuthorisation(std::function<void()> callback);
  void registerService(std::function<void()> callback = nullptr);
  // Registers if the player has allowed notifications while the app was away.
  void checkAuthStatusUpdate();

  void dispose() override;

 private:
  void registrationHandler(const rt::RegistrationEvent& event);
  void checkToken(const std::string& token);
  bool isResendDue() const;
  void sendToken(const std::string& token, const std::optional<std::string>& oldToken);
  void apiSuccessHandler(const std::string& reply);
  void apiErrorHandler(int retryCount);
  std::string withoutTokens(std::string text) const;
  void notificationHandler(const rt::NotificationEvent& event, const std::string& summary) override;
  void logPayloadLine(const std::string& line) const override { logDebug(line); }

  const std::string baseUrl;
  const std::string os;
  const std::string env;
  std::unique_ptr<ApiHelper> apiHelper;
  bool initialized = false;
  bool serviceRegistering = false;
  bool serviceRegistered = false;
  // The token whose send is under way, and the one that the last send replaced.
  std::optional<std::string> sendingToken;
  std::optional<std::string> replacedToken;
  CallbackSlot<> _authCompletionCallback;
  CallbackSlot<> _registerCompletionCallback;
  rt::Connection authorisationListener;
  rt::Connection registrationListener;
};
