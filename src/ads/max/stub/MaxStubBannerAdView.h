#pragma once

#include "ads/max/stub/MaxStubAdView.h"
#include "runtime/system/Timer.h"

// The dummy banner. Real ones differ in size, so this one changes its place within its area now and
// then, or at each tap.
class MaxStubBannerAdView final : public MaxStubAdView {
 public:
  static constexpr int BANNER_WIDTH = 320;
  static constexpr int BANNER_HEIGHT = 50;

  MaxStubBannerAdView(std::string_view title, std::string_view adUnitId, double scale,
                      int refreshIntervalSec = 15);

  void startAutoRefresh();
  void stopAutoRefresh() { refreshTimer.stop(); }
  int getAutoRefreshInterval() const { return refreshIntervalSec; }
  void setAutoRefreshInterval(int seconds);
  void dispose() override;

 private:
  void place(int index);

  rt::Ref<rt::Sprite> banner;
  int placeIndex = 0;
  int refreshIntervalSec;
  rt::Timer refreshTimer;
  rt::Connection releaseListener;
};
