/*
 * Moves an overlay on and off the screen and passes on how its web page ended. The loader reports
 * through _complete() or _error(), which record the result before running the callback, while a
 * close goes through stopWith(). Removing the page clears the callbacks, so they must be set again
 * before it is reused.
 */
#include "ads/jisha/PromotionPage.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "util/Device.h"

PromotionPage::PromotionPage(Main& main, std::string_view closeButtonPath) : main(main) {
  closeListener =
      child(closeButtonPath).onPointer(rt::PointerEvent::Type::Down, [this](const auto&) {
        onClose();
      });
  anim_loading.stop();
  park();
}

// Widens or heightens the stage to the device's proportions: a 640 by 960 stage on a 1080 by 2340
// screen gives 640 by about 1387.
PromotionPage::Size PromotionPage::visibleSize(const rt::Stage& stage) {
  const double width = stage.stageWidth();
  const double height = stage.stageHeight();
  if (Device::isWindows()) return {width, height};
  const rt::DeviceFacts& device = rt::Runtime::current().host().device();
  return {std::max(width, height * device.screenWidth / device.screenHeight),
          std::max(height, width * device.screenHeight / device.screenWidth)};
}

void PromotionPage::_remove() {
  closeListener.disconnect();
  removeFromParent();
  loader()._stop();
  stopCallback = nullptr;
  completeCallback = failedCallback = nullptr;
}

void PromotionPage::release() {
  // With the view gone, the _stop() inside _remove() only clears the loader's start flag.
  loader()._deleteWebView();
  _remove();
}

// Callbacks are called as copies, since one may drop the page.
void PromotionPage::_complete() {
  anim_loading.hide();
  anim_loading.stop();
  stat = Stat::STAT_SUCCESS;
  setPosition({});
  if (const auto callback = completeCallback) callback();
}

void PromotionPage::_error() {
  stat = Stat::STAT_FAILURE;
  if (const auto callback = failedCallback) callback();
}

void PromotionPage::startLoadingAnimation() {
  anim_loading.show();
  anim_loading.gotoAndPlay(1);
}

void PromotionPage::stopWith(int flag) {
  park();
  loader()._stop();
  if (const auto callback = stopCallback) callback(flag);
}
