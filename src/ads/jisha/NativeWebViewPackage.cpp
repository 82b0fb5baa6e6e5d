#include "ads/jisha/NativeWebViewPackage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "runtime/system/Runtime.h"
#include "util/Device.h"

namespace {

constexpr double OUT_OF_SIGHT = -2000;

// A desktop window can be resized, so there the stage itself is the screen.
rt::PixelSize viewScreen() {
  if (Device::isWindows()) return {Main::stageWidth, Main::stageHeight};
  return rt::Runtime::current().host().windowSize();
}

bool isFullScreenAdShown() {
  const AdManager* ads = Main::getInstance()->adManager.get();
  return ads && (ads->isShownInterAdMC() || ads->isShownJishaWall() || ads->isShownJishaZengamen());
}

double nearestWhole(double value) { return std::floor(value + 0.5); }

}  // namespace

NativeWebViewPackage::NativeWebViewPackage()
    : view(rt::make<rt::WebView>(viewScreen())), isAndroid(Device::isAndroid()) {
  if (isAndroid) view->setVisible(false);
  view->setViewPort({OUT_OF_SIGHT, OUT_OF_SIGHT, 600, 500});
}

void NativeWebViewPackage::setViewPort(rt::Rect area) {
  const bool parked = area.y < 0;
  const bool yields = !parked && view_type == TYPE_AD && isFullScreenAdShown();
  if (isAndroid) {
    view->setVisible(!parked && !yields);
    if (yields) return;
  }
  if (yields) area.y = OUT_OF_SIGHT;
  if (!parked) return view->setViewPort(convertViewPort(area));
  // A parked view stands where it was asked to, but has the size at which it will show, so that a
  // page loaded out of sight is laid out once, for that size; and it is raised until the whole of
  // it is above the screen.
  const rt::Rect shown = convertViewPort(area);
  view->setViewPort({area.x, std::min(area.y, -shown.height), shown.width, shown.height});
}

rt::Rect NativeWebViewPackage::convertViewPort(const rt::Rect& area) {
  const Main& main = *Main::getInstance();
  const double screenX = MainShori::screenResolutionX;
  const double screenY = MainShori::screenResolutionY;
  const bool portrait = main.displayWidth == Main::stageWidth;
  const double k = portrait ? screenX / main.displayWidth : screenY / main.displayHeight;
  rt::Rect pixels{area.x * k, area.y * k, area.width * k, area.height * k};

  if (Device::isAndroid()) {
    // The stage is centred in the app's window, which the system's bars leave smaller than the
    // screen.
    if (portrait) {
      pixels.y += (MainShori::STAGE_HEIGHT - Main::stageHeight * k) / 2;
    } else {
      pixels.x += (MainShori::STAGE_WIDTH - Main::stageWidth * k) / 2;
    }
    return pixels;
  }

  pixels.y += (screenY - main.displayHeight * k) / 2;
  if (portrait) {
    // Tall screens of low density place a view one stage pixel too high.
    if (screenY / screenX > 2 && rt::Runtime::current().host().device().dpi < 400) pixels.y += k;
    pixels.y += nearestWhole((main.displayHeight - Main::stageHeight) / 2.0 * k);
  } else {
    pixels.x += nearestWhole((main.displayWidth - Main::stageWidth) / 2.0 * k);
  }
  return pixels;
}

void NativeWebViewPackage::loadURL(const std::string& url) {
  nativeUrl = url;
  view->loadURL(url);
}

rt::Connection NativeWebViewPackage::addEventListener(rt::WebViewEvent::Type type,
                                                      Listener listener) {
  return view->events.connect([type, listener = std::move(listener)](rt::WebViewEvent& event) {
    if (event.type == type) listener(event);
  });
}
