/*
 * Loads a page of fixed size into a view that is parked off screen. _set() fixes the area before
 * it creates the view.
 */
#include "ads/jisha/AdZengamen.h"

#include <fmt/core.h>

namespace {

constexpr double PAGE_WIDTH = 480;
constexpr double PAGE_HEIGHT = 400;
constexpr double PARKING_Y = -1000;

}  // namespace

AdZengamen::AdZengamen(PromotionPage& page, std::string_view domain, int appID,
                       std::string_view vNo, int displayHeight, int displayWidth)
    : PageLoader(page, NativeWebViewPackage::TYPE_ZENGAMEN,
                 fmt::format("https://{}/app_cm/300x250_disp_ver2.php"
                             "?app_id={}&d_h={}&d_w={}&v_no={}&airVer={}&platform=native",
                             domain, appID, displayHeight, displayWidth, vNo, airVer()),
                 PARKING_Y) {}

void AdZengamen::_set(double x, double y) {
  setArea({x, y, PAGE_WIDTH, PAGE_HEIGHT});
  _createWebView();
  park();
}

// Clearing compFlg makes hasGoodPage() false, so an earlier page does not count for the next
// showing.
void AdZengamen::_stop() {
  ngFlg = Verdict::None;
  compFlg = false;
  PageLoader::_stop();
}

void AdZengamen::_chudan() {
  park();
  if (webView) webView->stop();
}

// A completion that arrives after a failure parks the view instead of going on to the base's
// handling.
void AdZengamen::onComplete() { ngFlg == Verdict::Failed ? park() : PageLoader::onComplete(); }
