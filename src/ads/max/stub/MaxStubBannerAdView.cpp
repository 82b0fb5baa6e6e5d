/*
 * Moves a light grey sprite among three places within the dark area that the base class draws. The
 * timer picks a place at random and arms itself again, while a tap stops the timer and steps to
 * the next place in order. Both go through place(), which keeps the index that the next tap counts
 * from.
 */
#include "ads/max/stub/MaxStubBannerAdView.h"

#include <array>

#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "util/Color.h"
#include "util/Random.h"

namespace {

struct Place {
  double scale;
  double down;  // From 0 at the top of the area to 1 at its bottom.
};
constexpr std::array<Place, 3> PLACES{{{1, 0}, {0.7, 0}, {0.7, 1}}};
constexpr int PLACE_COUNT = PLACES.size();

constexpr rt::Rgb LIGHT_GREY = 0xDDDDDD;

}  // namespace

MaxStubBannerAdView::MaxStubBannerAdView(std::string_view title, std::string_view adUnitId,
                                         double scale, int refreshIntervalSec)
    : MaxStubAdView(BANNER_WIDTH, BANNER_HEIGHT, scale),
      banner(rt::make<rt::Sprite>()),
      refreshIntervalSec(refreshIntervalSec) {
  banner->graphics().beginFill(LIGHT_GREY);
  banner->graphics().drawRect(localBounds());
  // Written on the sprite and not on the view, so that the text shrinks and moves with it.
  label(addChild(banner), title, adUnitId, 20, Color::BLACK);
  place(1);
  releaseListener = onPointer(rt::PointerEvent::Type::Up, [this](const rt::PointerEvent&) {
    // The tapped place stays until startAutoRefresh() is called again.
    stopAutoRefresh();
    place((placeIndex + 1) % PLACE_COUNT);
  });
}

void MaxStubBannerAdView::startAutoRefresh() {
  // A repeated call leaves the running wait as it is and does not start it afresh.
  if (refreshTimer.running()) return;
  refreshTimer.start(refreshIntervalSec * 1000.0, [this] {
    place(Random::range(0, PLACE_COUNT - 1));
    startAutoRefresh();
  });
}

void MaxStubBannerAdView::setAutoRefreshInterval(int seconds) {
  refreshIntervalSec = seconds;
  // A stopped refresh stays stopped and uses the new interval at its next start; a running one
  // begins a whole new wait.
  if (!refreshTimer.running()) return;
  stopAutoRefresh();
  startAutoRefresh();
}

void MaxStubBannerAdView::dispose() {
  stopAutoRefresh();
  MaxStubAdView::dispose();
}

void MaxStubBannerAdView::place(int index) {
  placeIndex = index;
  const auto [scale, down] = PLACES[index];
  banner->setScale(scale);
  // In an area of 640 by 100 a scale of 0.7 leaves 192 of the width, so x is 96; y is 0 at the top
  // and 30 at the bottom.
  banner->setPosition({adWidth() * (1 - scale) / 2, adHeight() * (1 - scale) * down});
}
