#include "ads/jisha/AdAppJisha.h"

#include <fmt/core.h>

namespace {

constexpr double PARKING_Y = -2000;

}  // namespace

AdAppJisha::AdAppJisha(PromotionPage& wall, std::string_view domain, int appID,
                       std::string_view vNo, int width, int height)
    : PageLoader(wall, NativeWebViewPackage::TYPE_WALL,
                 fmt::format("https://{}/prof/index_ver3.php"
                             "?app_id={}&v_no={}&width={}&height={}&airVer={}&platform=native",
                             domain, appID, vNo, width, height, airVer()),
                 PARKING_Y) {
  _createWebView();
}

// The view has the wall's size before its page is requested, so that the page is laid out for it.
void AdAppJisha::_set(const rt::DisplayObject& innerArea) {
  setArea({innerArea.x(), innerArea.y(), innerArea.width(), innerArea.height()});
  park();
}
