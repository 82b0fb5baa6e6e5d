/*
 * Requests one web page, judges what came back and places its view. _start() makes the view when
 * there is none, then shows a good page at once or sends a request, whose answer arrives through
 * the listeners in onComplete() or fail(). Both report to the owning page, by _complete() or
 * _error(). startFlg tells whether the page is wanted on screen, so a load that ends after _stop()
 * leaves the view parked.
 */
#include "ads/jisha/PageLoader.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "ads/jisha/PromotionPage.h"
#include "runtime/core/Error.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Url.h"
#include "services/SysUtil.h"
#include "util/MyUtil.h"

namespace {

using Event = rt::WebViewEvent;

constexpr std::string_view RANDOM_KEY = "&xram=";
constexpr double STOPPED_Y = -2000;
// An error page gives itself away by its title.
constexpr std::string_view ERROR_WORDS[] = {"404", "Not", "ページが"};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// An empty title counts as bad. The words match anywhere and by exact case, so "404 Not Found" is
// refused.
bool isGoodTitle(std::string_view title) {
  return !title.empty() &&
         std::ranges::none_of(ERROR_WORDS, [&](auto word) { return contains(title, word); });
}

}  // namespace

PageLoader::PageLoader(PromotionPage& page, std::string_view viewType, std::string adUrl,
                       double parkingY)
    : page(page), viewType(viewType), adUrl(std::move(adUrl)), parkingY(parkingY) {}

int PageLoader::airVer() {
  // Takes the whole number after the last slash: "a/b/33.1" gives "33.1", where parsing stops at
  // the point and leaves 33. Without a slash, rfind() + 1 wraps to 0 and the whole text is read.
  const std::string name = rt::Runtime::current().settings().text("runtimeNamespace");
  const std::string number = name.substr(name.rfind('/') + 1);
  int version = 0;
  std::from_chars(number.data(), number.data() + number.size(), version);
  return version;
}

void PageLoader::_createWebView() {
  if (webView) return;
  webView.emplace().setType(viewType);
  listeners.push_back(webView->addEventListener(Event::Type::Error, [this](Event&) { fail(); }));
  listeners.push_back(webView->addEventListener(
      Event::Type::LocationChanging, [this](Event& event) { onLocationChanging(event); }));
  listeners.push_back(
      webView->addEventListener(Event::Type::Complete, [this](Event&) { onComplete(); }));
  ngFlg = Verdict::None;
  compFlg = false;
}

void PageLoader::_deleteWebView() {
  ngFlg = Verdict::None;
  compFlg = false;
  // The listeners go before the view to which they are connected.
  listeners.clear();
  webView.reset();
}

void PageLoader::_start() {
  _createWebView();
  startFlg = true;
  if (!hasGoodPage()) return request();
  webView->setViewPort(area);
  page._complete();
}

void PageLoader::_stop() {
  startFlg = false;
  parkAt(STOPPED_Y);
}

void PageLoader::_onActive() {
  if (!webView) return;
  if (ngFlg == Verdict::Failed && setFlg) {
    // Set before the request, because request() puts Failed back when the load cannot start. It
    // also clears compFlg, so the view stays parked until the new page is complete.
    ngFlg = Verdict::Good;
    request();
  }
  if (startFlg && compFlg) webView->setViewPort(area);
}

void PageLoader::setArea(const rt::Rect& bounds) {
  // A side that has been set by scaling may read a hair short of its whole number.
  const auto cut = [](double value) { return std::trunc(value + std::copysign(1e-6, value)); };
  // 319.9999999 becomes 320, 319.5 becomes 319 and -2.9999999 becomes -3.
  area = {cut(bounds.x), cut(bounds.y), cut(bounds.width), cut(bounds.height)};
  setFlg = true;
}

void PageLoader::parkAt(double y) {
  if (webView) webView->setViewPort({area.x, y, area.width, area.height});
}

// The random number keeps caches from answering.
void PageLoader::request() {
  // The key begins with "&", so adUrl must already carry a query. The result is kept for
  // leavesTheApp() to compare with the view's location.
  adUrl_ram = fmt::format("{}{}{}", adUrl, RANDOM_KEY, MyUtil::xGetRandom(1, 1000));
  compFlg = false;
  try {
    webView->loadURL(adUrl_ram);
  } catch (const rt::Error&) {
    page._error();
    park();
    ngFlg = Verdict::Failed;
  }
}

void PageLoader::onComplete() {
  if (!isGoodTitle(webView->title())) return fail();
  ngFlg = Verdict::Good;
  compFlg = true;
  if (!startFlg) return;
  webView->setViewPort(area);
  page._complete();
}

void PageLoader::fail() {
  ngFlg = Verdict::Failed;
  park();
  page._error();
}

// A page is outside input: it gets to open web pages and the store, and nothing else.
void PageLoader::onLocationChanging(Event& event) {
  const auto url = rt::Url::parse(event.location);
  const bool leaves = SysUtil::mayOpen(event.location) && leavesTheApp(event.location);
  // A link that leaves is cancelled here and opened outside; an unreadable or non-web address is
  // only cancelled.
  event.defaultPrevented = leaves || !url || !url->isWeb();
  if (leaves) SysUtil::openUrl(event.location);
}

// An advertising network's click address loads in the view, and it is its redirect that leaves.
bool PageLoader::leavesTheApp(const std::string& target) const {
  const std::string clickHost = rt::Runtime::current().settings().text("adClickHost");
  // An empty host would be found in every target, and no link would leave.
  if (!clickHost.empty() && contains(target, clickHost)) return false;
  // Redirects of the first load stay in the view, since compFlg is still false then.
  return compFlg && webView->location() == adUrl_ram && target != adUrl_ram && target != adUrl;
}
