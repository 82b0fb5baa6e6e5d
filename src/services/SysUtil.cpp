#include "services/SysUtil.h"

#include <fmt/core.h>

#include "app/Main.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "util/Log.h"

void SysUtil::openUrl(std::string_view url) {
  try {
    rt::Runtime::current().host().openLink(url);
  } catch (const std::exception&) {
    // The player sees that nothing opened, and there is no more to do about it.
  }
}

void SysUtil::openPrivacyPolicy(std::string_view lang) {
  openUrl(fmt::format("https://{}/app_p/privacy{}.html",
                      rt::Runtime::current().settings().host("makerSite"),
                      lang == "ja" ? "" : "_en"));
}

void SysUtil::openReview() {
  const Main& main = *Main::getInstance();
  openUrl(fmt::format("https://{}/api_v1/review.php?app_id={}", main.domain, main.appID));
}

void SysUtil::openLineFriend() {
  const Main& main = *Main::getInstance();
  openUrl(fmt::format("https://{}/qv-friend?{}-banner", main.domain, main.appID));
}

void SysUtil::openContact() {
  Log::logError("SysUtil", "問い合わせを使うには ServerAccessManager が必要。");
}

void SysUtil::openShare(std::string_view /*message*/,
                        std::shared_ptr<const rt::BitmapData> /*image*/,
                        std::optional<std::string> /*url*/) {}

void SysUtil::sendEventUnique(std::string_view /*eventName*/, int /*eventNumber*/,
                              int /*eventNumberDigit*/) {}
