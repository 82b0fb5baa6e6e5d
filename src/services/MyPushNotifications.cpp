/*
 * Links the platform's push library to the push server. A registration yields a token,
 * checkToken() compares it with the saved one, and sendToken() posts it when it is new or its last
 * send is too old. The send date is saved only when a success reply comes back, so a failed send
 * stays due. initialize() has to run before any registration, since it creates the request helper
 * that the sending uses.
 */
#include "services/MyPushNotifications.h"

#include <fmt/core.h>

#include <utility>

#include "app/Main.h"
#include "framework/ApiHelper.h"
#include "runtime/phone/NotificationLibraries.h"
#include "runtime/phone/PhoneLibraries.h"
#include "runtime/system/Files.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Url.h"
#include "save/SaveValue.h"
#include "services/DateText.h"
#include "util/Device.h"
#include "util/Log.h"
#include "util/Str.h"

namespace {

constexpr std::string_view FCM_TOKEN = "System.FCMToken";
constexpr std::string_view FCM_TOKEN_SENT_AT = "System.FCMTokenSentAt";
constexpr int ATTEMPTS_PER_SEND = 3;
constexpr int SECONDS_PER_DAY = 24 * 60 * 60;
constexpr rt::LocalTime NEVER_SENT{.year = 2000, .month = 2, .day = 1};

rt::PushLibrary& library() { return *rt::PhoneLibraries::current().push; }

// Every token holds a colon, which a query may carry as it is.
std::string encodeToken(std::string_view token) {
  // The encoder turns "a:b" into "a%3Ab", and this puts the colon back. A literal "%3A" in the
  // token becomes "%253A", which this search does not match.
  return Str::replaceAll(rt::percentEncode(token), "%3A", ":");
}

}  // namespace

MyPushNotifications::MyPushNotifications(bool enableDebugLog, IFLogger* logger)
    : BaseNotifications("MyPushNotifications", library(), enableDebugLog, logger),
      baseUrl(fmt::format("https://{}/api/v1/firebase_token",
                          rt::Runtime::current().settings().host("pushServer"))),
      os(Device::isWindows() ? Device::OS_OTHER : Device::osName()),
      env(rt::files::exists(rt::files::inApplication("dev.env")) ? "development" : "production") {
  logInfo("PushNotifications.VERSION:" + library().version());
}

// Defined here because the header only declares ApiHelper, and destroying the unique_ptr needs the
// complete type.
MyPushNotifications::~MyPushNotifications() = default;

void MyPushNotifications::initialize(bool notificationsWhenActive, bool sandboxMode) {
  if (!isSupportedPlatform) return logInfo("init() @ この端末はサポートされていません。");

  apiHelper = std::make_unique<ApiHelper>("MyPushNotifications_API", isEnabledDebugLog);
  // These are the names that sendToken() gives its token parameters in the query, so the two
  // places must agree.
  apiHelper->secretParameters = {"token", "old_token"};
  apiHelper->successHandler = [this](const std::string& reply) { apiSuccessHandler(reply); };
  apiHelper->errorHandler = [this](const std::string&, int, int count) { apiErrorHandler(count); };

  library().initialize();
  library().setUp(
      {.type = rt::NotificationService::Type::FirebaseCloudMessaging,
       .sandboxMode = sandboxMode,
       .notificationsWhenActive = notificationsWhenActive,
       .categories = {{.identifier = "NEWS", .actions = {{"OPEN", "開く"}}}},
       .channels = {{"news_channel", "新作のお知らせ"}, {"default_channel", "その他"}}});
  listenForNotifications();
  // Set last, so that requests testing this flag are turned away until the helper and the library
  // are ready.
  initialized = true;
}

// The listeners go before the helper, because a registration event could reach sendToken(), which
// uses the helper without a check. Callbacks still waiting are cleared, not answered.
void MyPushNotifications::dispose() {
  notificationListener.disconnect();
  authorisationListener.disconnect();
  registrationListener.disconnect();
  apiHelper.reset();
  _authCompletionCallback.clear();
  _registerCompletionCallback.clear();
  initialized = false;
  BaseNotifications::dispose();
}

std::string MyPushNotifications::authorisationStatus() const {
  return initialized ? library().authorisationStatus()
                     : std::string(rt::Authorisation::UNSUPPORTED);
}

bool MyPushNotifications::isAuthorisationRequired() const {
  return authorisationStatus() == rt::Authorisation::NOT_DETERMINED;
}

bool MyPushNotifications::hasAuthorisation() const {
  return initialized && library().hasAuthorisation();
}

std::optional<std::string> MyPushNotifications::fcmToken() const {
  const SaveValue token = getFromDB(FCM_TOKEN, nullptr);
  return token.isNull() ? std::nullopt : std::optional(token.toString());
}

void MyPushNotifications::requestAuthorisation(std::function<void()> callback) {
  logDebug("requestAuthorisation() @ プッシュ通知の承認リクエスト開始...");
  if (!isAuthorisationRequired()) {
    logDebug(initialized ? "requestAuthorisation() @ スキップ: 既に承認可否を選択済み => " +
                               authorisationStatus()
                         : "requestAuthorisation() @ スキップ: 初期化が未完了");
    if (callback) callback();
    return;
  }

  // The callback and the listener are in place before the request goes out, so that an answer
  // given during the call would not be missed.
  _authCompletionCallback.store(std::move(callback));
  authorisationListener = library().authorisationChanged.connect([this](const std::string& status) {
    logInfo("requestAuthorisation() @ 承認情報更新。 authStatus: " + status);
    authorisationListener.disconnect();
    _authCompletionCallback.answer();
  });
  library().requestAuthorisation();
}

// Only a registration started here keeps the callback, and registrationHandler() answers it on
// success or failure. A skipped call falls through to the end and calls back at once, even while
// an earlier registration is still running.
void MyPushNotifications::registerService(std::function<void()> callback) {
  if (!initialized) {
    logWarning("register() @ スキップ: 初期化されていない");
  } else if (serviceRegistering || serviceRegistered) {
    logDebug("register() @ スキップ: 既にサービス登録済み");
  } else {
    serviceRegistering = true;
    _registerCompletionCallback.store(std::move(callback));
    registrationListener =
        library().registration.connect([this](const auto& event) { registrationHandler(event); });
    library().registerDevice();
    return;
  }
  if (callback) callback();
}

void MyPushNotifications::checkAuthStatusUpdate() {
  if (!initialized) {
    logDebug("checkAuthStatusUpdate() @ スキップ: 初期化されていない");
  } else if (serviceRegistered) {
    logDebug("checkAuthStatusUpdate() @ スキップ: 既にサービス登録済み");
  } else if (authorisationStatus() == rt::Authorisation::AUTHORISED) {
    registerService();
  }
}

void MyPushNotifications::registrationHandler(const rt::RegistrationEvent& event) {
  using enum rt::RegistrationEvent::Type;
  const auto logFault = [&](std::string_view what) {
    logError(fmt::format("{}code: {}, data: {}", what, event.errorCode, withoutTokens(event.data)));
  };
  // Only Success and Failure end the registration. The other events return early and leave the
  // listener connected, so a token that changes meanwhile is still checked.
  switch (event.type) {
    case TokenChanged: return checkToken(event.data);
    case Registering: return logInfo("registeringHandler() @ サービス登録中...");
    case Error: return logFault("errorHandler() @ エラー発生。");
    case Unregistered: return logFault("unregisteredHandler() @ 登録解除。");
    case Failure: logFault("registerFailedHandler() @ サービス登録失敗。"); break;
    case Success: break;
  }

  registrationListener.disconnect();
  // A failure leaves both flags false, so registerService() can be tried again.
  serviceRegistering = false;
  serviceRegistered = event.type == Success;
  if (serviceRegistered) checkToken(event.data);
  _registerCompletionCallback.answer();
}

// With "A" saved, the arrival of "B" saves "B" and sends it with "A" as old_token. A first token
// has nothing to replace and goes out without old_token. When "A" arrives again, it is sent only
// if it is due and not already on its way.
void MyPushNotifications::checkToken(const std::string& token) {
  const auto stored = fcmToken();
  if (token != stored) {
    // Without its date the token goes out at every launch, until the server has it.
    setForDB(FCM_TOKEN_SENT_AT, nullptr);
    setForDB(FCM_TOKEN, token, true);
    sendToken(token, stored);
  } else if (token != sendingToken && isResendDue()) {
    // Starting again would abandon the send that names the old token.
    sendToken(token, std::nullopt);
  }
}

// A date that cannot be parsed falls back to NEVER_SENT and is due. The limit is 7 * 86400 =
// 604800 seconds, and an age of exactly that counts as due.
bool MyPushNotifications::isResendDue() const {
  const auto sentAt = DateText::parse(getFromDB(FCM_TOKEN_SENT_AT, "").toString())
                          .value_or(rt::epochSeconds(NEVER_SENT.date()));
  return rt::epochSeconds() - sentAt >= TOKEN_RESEND_DAYS * SECONDS_PER_DAY;
}

void MyPushNotifications::sendToken(const std::string& token,
                                    const std::optional<std::string>& oldToken) {
  logInfo("sendToken() @ トークン送信");
  std::string url = fmt::format("{}?app_id={}&os={}&env={}&token={}", baseUrl, main->appID, os, env,
                                encodeToken(token));
  if (oldToken) url += "&old_token=" + encodeToken(*oldToken);
  // Set before the request starts: the first lets checkToken() recognise a send under way, and the
  // second lets withoutTokens() mask the old token once the saved one has been overwritten.
  sendingToken = token;
  replacedToken = oldToken;
  apiHelper->setUrl(std::move(url));
  apiHelper->setMethod("POST");
  apiHelper->sendRequest();
}

void MyPushNotifications::apiSuccessHandler(const std::string& reply) {
  logDebug("apiSuccessHandler() @ 取得データ => " + withoutTokens(reply));
  sendingToken.reset();
  try {
    setForDB(FCM_TOKEN_SENT_AT, DateText::of(rt::now()), true);
  } catch (const std::exception& error) {
    logError(std::string("apiSuccessHandler() @ 例外発生。") + error.what());
  }
}

// Counts 0 and 1 return and leave the request to the helper. At 2, 2 + 1 is no longer below 3, so
// the request is aborted and a later checkToken() may send the token again.
void MyPushNotifications::apiErrorHandler(int retryCount) {
  if (retryCount + 1 < ATTEMPTS_PER_SEND) return;
  apiHelper->abortRequest();
  sendingToken.reset();
}

// A server's reply or the library's complaint may quote a token back.
std::string MyPushNotifications::withoutTokens(std::string text) const {
  // Each token is masked both as it stands and in the encoded form that a quoted URL would hold.
  for (const auto& token : {fcmToken(), replacedToken}) {
    if (!token) continue;
    text = Log::masked(Log::masked(text, *token), encodeToken(*token));
  }
  return text;
}

void MyPushNotifications::notificationHandler(const rt::NotificationEvent& event,
                                              const std::string& summary) {
  logInfo(summary);
  logPayloadLine("notificationHandler() @ PAYLOAD: " + event.payload);
}
