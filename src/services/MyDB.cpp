/*
 * Decides from three values of the save record whether a ping is due, sends it and records the
 * success. The answer, the failure and the time-out each clear install_chu, so that a later call
 * can try again. Only a successful answer changes the record.
 */
#include "services/MyDB.h"

#include <fmt/core.h>

#include "app/Main.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Url.h"
#include "save/BaseSharedObject.h"
#include "util/Device.h"
#include "util/Random.h"

namespace {

constexpr std::string_view INSTALL = "install";
constexpr std::string_view INSTALL_DATE_LABEL = "install_date_label";
constexpr std::string_view ACTIVE_LABEL = "active_label";
constexpr double TIMEOUT_MILLISECONDS = 30'000;

// The device's local date, as in "2025-06-16". Labels are compared as text, so a change of format
// would make every stored one look like another day.
std::string todayLabel() {
  const auto today = rt::LocalTime::of(rt::now());
  return fmt::format("{}-{:02}-{:02}", today.year, today.month, today.day);
}

std::string pingUrl(std::string_view mode) {
  const Main& main = *Main::getInstance();
  return fmt::format("https://{}/install/{}_install.php?ram={}&os={}&mode={}&app_id={}",
                     main.domain, main.appPrefix, Random::range(1, 99999), Device::isIos() ? 1 : 2,
                     mode, main.appID);
}

// Nothing when no ping is due.
std::optional<std::string> duePing(const SaveRecord& data) {
  // The installation comes first, and the daily ping only follows once it is recorded. With
  // "2025-06-15" as the active label, a start on the 16th sends "act", and a second start that day
  // sends nothing.
  if (data[INSTALL].toInt() != 1) return pingUrl("ini");
  const std::string installDate = data[INSTALL_DATE_LABEL].toString();
  if (installDate.empty() || installDate == "undefined") return std::nullopt;
  if (data[ACTIVE_LABEL].toString() == todayLabel()) return std::nullopt;
  return pingUrl("act") + "&install_date=" + rt::percentEncode(installDate);
}

}  // namespace

void MyDB::_install(BaseSharedObject& so) {
  if (install_chu) return;
  install_chu = true;
  this->so = &so;

  const auto url = duePing(so.data);
  // install_chu stays true here, so further calls on this object return at once.
  if (!url) return;
  timeout.start(TIMEOUT_MILLISECONDS, [this] { _abortLoading(); });
  request.load({.url = *url}, [this](const rt::HttpResponse& response) {
    response.ok() ? _complete() : _error();
  });
}

void MyDB::_complete() {
  install_chu = false;
  timeout.stop();
  // The date is that of the answer, not of the request. The installation sets the active label
  // too, so no daily ping follows on the same day.
  const std::string today = todayLabel();
  if (so->data[INSTALL].toInt() == 0) {
    so->data.set(INSTALL, 1);
    so->data.set(INSTALL_DATE_LABEL, today);
  }
  so->data.set(ACTIVE_LABEL, today);
  so->flush();
}

void MyDB::_error() {
  install_chu = false;
  timeout.stop();
}

void MyDB::_abortLoading() {
  install_chu = false;
  request.close();
}
