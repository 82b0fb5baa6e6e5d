// The application server of a build that has been given none. It says just enough for the game to
// be whole, and nothing leaves the machine.

#include <string>

#include "runtime/system/Http.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Url.h"
#include "util/Device.h"

namespace {

rt::HttpResponder::Reply answer(const rt::UrlRequest& request) {
  const std::string path = rt::Url::parse(request.url).value().path;
  if (path == "/api_v1/get_max.php") {
    // A rewarded unit alone lets the simulated video open hints, and nothing ever covers the game.
    // A phone's library would know no such unit.
    return {.body = Device::isWindows() ? "max_re_and=offline" : "&chd=0"};
  }
  if (path == "/tenjin/get_tenjin_stat.php") return {.body = "0"};
  return {.status = 0, .hopeless = true};
}

// It is older than any other responder, so one that a test sets up answers in its place.
const rt::HttpResponder offlineServer(std::string(rt::Settings::OFFLINE_DOMAIN), answer);

}  // namespace
