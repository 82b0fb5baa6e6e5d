/*
 * Fits the parts of a clip to the stage's size and turns each button into the two flags that the
 * close callback takes. The owner sets a callback before each play, and the first press uses it
 * up. showRewardButtons() swaps the close button for the reward and cancel buttons, while the
 * close mark and the fail button stay in either case.
 */
#include "ads/max/stub/MaxStubVideoAdView.h"

#include <fmt/core.h>

#include <utility>

#include "runtime/display/TextField.h"

namespace {

constexpr struct {
  std::string_view path;
  bool rewarded;
  bool failed;
} BUTTONS[] = {
    {"closeMark", false, false},         {"panel.closeButton", false, false},
    {"panel.rewardButton", true, false}, {"panel.cancelButton", false, false},
    {"panel.failButton", false, true},
};

}  // namespace

MaxStubVideoAdView::MaxStubVideoAdView(int width, int height) {
  setName("Max_VIDEO_AD");
  child("background").setWidth(width);
  child("background").setHeight(height);
  child("panel").setPosition({width / 2.0, height / 2.0});
  child("closeMark").setX(width);

  for (const auto& button : BUTTONS) {
    pressListeners.push_back(
        child(button.path).onPointer(rt::PointerEvent::Type::Down, [this, &button](const auto&) {
          // Emptied before the call, so that a second press finds nothing to call, and a callback
          // set from inside the call is not wiped afterwards.
          if (const auto close = std::exchange(closeCallback, nullptr)) {
            close(button.rewarded, button.failed);
          }
        }));
  }
}

void MaxStubVideoAdView::setTitle(std::string_view title) {
  child<rt::TextField>("panel.titleText").setText(fmt::format("{} (VideoAd)", title));
}

void MaxStubVideoAdView::setAdUnitId(std::string_view adUnitId) {
  child<rt::TextField>("panel.unitText").setText(fmt::format("AdUnitId: {}", adUnitId));
}

void MaxStubVideoAdView::showRewardButtons(bool shown) {
  child("panel.closeButton").setVisible(!shown);
  child("panel.rewardButton").setVisible(shown);
  child("panel.cancelButton").setVisible(shown);
}

void MaxStubVideoAdView::dispose() {
  // The callback may point back to its owner, so it is dropped here along with the listeners.
  closeCallback = nullptr;
  pressListeners.clear();
}
