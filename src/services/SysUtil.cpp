/*
 * Carries out the screens' requests by passing them to the services that Main and MainShori hold.
 * Pages opened from here go through openUrl, which drops any address that mayOpen refuses. Event
 * names get their padded numbers here, before analytics sees them. The play time and the user id
 * live in the app's save object, which is flushed after each change made here.
 */
#include "services/SysUtil.h"

#include <fmt/core.h>

#include <utility>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Url.h"
#include "save/BaseSharedObject.h"
#include "save/SaveTransfer.h"
#include "services/MyAnalytics.h"
#include "services/MyNotifications.h"
#include "services/MyPushNotifications.h"
#include "services/MyShare.h"
#include "util/Device.h"
#include "util/Log.h"
#include "util/Str.h"

namespace {

// Both are keys into the save object. Changing one would cut players off from what they have
// stored under it.
constexpr std::string_view PLAY_TIME_SEC = "System.PlayTimeSec";
constexpr std::string_view USER_ID = "qv_user_id";

// Like the three helpers below, this dereferences without a check, so the singletons and their
// services must exist before SysUtil is used.
Main& app() { return *Main::getInstance(); }
MyAnalytics& analytics() { return *MainShori::instance()->analytics; }
MyPushNotifications& push() { return *MainShori::instance()->pushNotification; }
MyNotifications& local() { return *MainShori::instance()->notification; }

// `setting` is the name of a setting, such as "makerSite", and its value is a bare host to which
// the scheme is added.
std::string siteOf(std::string_view setting) {
  return "https://" + rt::Runtime::current().settings().host(setting);
}

// The name "clear" with number 7 and 3 digits gives "clear-007". With NO_NUMBER the name stays as
// it is.
std::string numbered(std::string_view name, int number, int digits) {
  if (number == SysUtil::NO_NUMBER) return std::string(name);
  return fmt::format("{}-{}", name, SysUtil::zeroPadding(number, digits));
}

}  // namespace

// The system's opener would as readily run a program or show a file.
bool SysUtil::mayOpen(std::string_view address) {
  // An address that cannot be parsed is refused. A store's scheme passes only on its own platform,
  // so "market" is refused on iOS and "itms-apps" on Android.
  const auto url = rt::Url::parse(address);
  return url && (url->isWeb() || (Device::isIos() && url->scheme == "itms-apps") ||
                 (Device::isAndroid() && url->scheme == "market"));
}

void SysUtil::openUrl(std::string_view url) {
  if (!mayOpen(url)) return;
  try {
    rt::Runtime::current().host().openLink(url);
  } catch (const std::exception&) {
    return;  // The player sees that nothing opened, and there is no more to do about it.
  }
}

void SysUtil::openPrivacyPolicy(std::string_view lang) {
  // Only exactly "ja" gets the Japanese page. Any other value, even "ja-JP", gets the English one.
  openUrl(siteOf("makerSite") + (lang == "ja" ? "/app_p/privacy.html" : "/app_p/privacy_en.html"));
}

void SysUtil::openReview() {
  openUrl(fmt::format("https://{}/api_v1/review.php?app_id={}", app().domain, app().appID));
}

void SysUtil::openLineFriend() {
  openUrl(fmt::format("https://{}/qv-friend?{}-banner", app().domain, app().appID));
}

void SysUtil::openSocialPage() { openUrl(siteOf("socialPage")); }

// Builds the address without opening it. Without a prefix it takes this app's own.
std::string SysUtil::storeRedirectUrl(std::optional<std::string_view> appPrefix) {
  return fmt::format("https://{}/qv-{}", app().domain, appPrefix.value_or(app().appPrefix));
}

void SysUtil::openContact() {
  Log::logError("SysUtil", "問い合わせを使うには ServerAccessManager が必要。");
}

void SysUtil::sendDebugData(std::string_view /*className*/, std::string_view /*eventName*/,
                            std::string_view /*data*/) {
  Log::logError("SysUtil", "デバッグデータ送信を使うには ServerAccessManager が必要。");
}

void SysUtil::openShare(std::string_view message, std::shared_ptr<const rt::BitmapData> image,
                        std::optional<std::string> url) {
  MainShori::instance()->share->shareStrImage(message, std::move(image), std::move(url));
}

void SysUtil::sendEvent(std::string_view eventName, int eventNumber, int eventNumberDigit) {
  analytics().sendEvent(numbered(eventName, eventNumber, eventNumberDigit));
}

// The number is already part of the name when analytics receives it, so "clear-001" and
// "clear-002" are two different events there.
void SysUtil::sendEventUnique(std::string_view eventName, int eventNumber, int eventNumberDigit) {
  analytics().sendEventUnique(numbered(eventName, eventNumber, eventNumberDigit));
}

// The second argument tells a clear from a start, and the third is true only while the stage has
// not been cleared.
void SysUtil::sendStageStartEvent(int stageNo, bool isCleared) {
  analytics().sendStageEvent(stageNo, false, !isCleared);
}

// `isCleared` has to be the state from before this clear. Taken afterwards, it would make the
// third argument false even for a first clear.
void SysUtil::sendStageClearEvent(int stageNo, bool isCleared) {
  analytics().sendStageEvent(stageNo, true, !isCleared);
}

// Stage 12 and hint 3 give "hint-012-003". The numbers are already in the name, so none is passed
// on separately.
void SysUtil::sendStageHintEvent(int stageNo, int hintNo) {
  sendEventUnique(fmt::format("hint-{}-{}", zeroPadding(stageNo), zeroPadding(hintNo)));
}

// Stage 12 gives "AfterPart-012". Unlike a hint, it goes through sendEvent and may be sent
// repeatedly.
void SysUtil::sendAfterEvent(int stageNo) { sendEvent("AfterPart-" + zeroPadding(stageNo)); }

bool SysUtil::isSupportedPushNotification() { return push().isSupported(); }

bool SysUtil::hasPushNotificationAuth() { return push().hasAuthorisation(); }

bool SysUtil::canOpenPushNotificationDeviceSettings() { return push().canOpenDeviceSettings(); }

void SysUtil::openPushNotificationDeviceSettings() { push().openDeviceSettings(); }

bool SysUtil::isSupportedLocalNotification() { return local().isSupported(); }

bool SysUtil::hasLocalNotificationAuth() { return local().hasAuthorisation(); }

bool SysUtil::canOpenLocalNotificationDeviceSettings() { return local().canOpenDeviceSettings(); }

void SysUtil::openLocalNotificationDeviceSettings() { local().openDeviceSettings(); }

void SysUtil::initLocalNotification(bool enableNotificationsWhenActive) {
  local().initialize(enableNotificationsWhenActive);
}

void SysUtil::reserveLocalNotification(const std::string& title, const std::string& message,
                                       int delaySec, std::string_view channelId) {
  local().reserveNotification(title, message, delaySec, channelId);
}

void SysUtil::cancelReservedLocalNotifications() { local().cancelReservedNotifications(); }

int SysUtil::getPlayTimeSec() { return app().so->data[PLAY_TIME_SEC].toInt(); }

int SysUtil::getISViewsCount() { return app().adManager->getInterstitialViewsCount(); }

int SysUtil::getRVViewsCount() { return app().adManager->getRewardedAdViewsCount(); }

// Clears the play time and both counts of ad views. The user id stays, so the player remains the
// same one to whatever uses it.
void SysUtil::resetPlayData() {
  app().so->data.set(PLAY_TIME_SEC, 0);
  app().adManager->resetInterstitialViewsCount();
  app().adManager->resetRewardedAdViewsCount();
  app().so->flush();
}

std::string SysUtil::getUserId() {
  BaseSharedObject& so = *app().so;
  // A reference, so that the id is stored in the app's own save object and not in a copy.
  if (so.data[USER_ID].isNull()) {
    so.data.set(USER_ID, SaveTransfer::newUserId());
    // Flushed at once. If the app ended before the next save, the following start would draw a
    // different id.
    so.flush();
  }
  return so.data[USER_ID].toString();
}

// With the default of 3 digits, 7 becomes "007".
std::string SysUtil::zeroPadding(int number, int digit) { return Str::zeroPadding(number, digit); }
