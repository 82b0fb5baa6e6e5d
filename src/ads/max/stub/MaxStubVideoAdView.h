#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/display/MovieClip.h"

// The dummy full-screen video, whose buttons choose how the play ends. The app is suspended while
// it shows, so nothing in it depends on frames.
class MaxStubVideoAdView final : public rt::MovieClip {
 public:
  using CloseCallback = std::function<void(bool rewarded, bool failed)>;

  MaxStubVideoAdView(int width, int height);

  void setTitle(std::string_view title);
  void setAdUnitId(std::string_view adUnitId);
  void setUseCloseButton() { showRewardButtons(false); }
  void setUseRewardAndCancelButton() { showRewardButtons(true); }
  // Called at most once.
  void setCloseEventCallback(CloseCallback callback) { closeCallback = std::move(callback); }
  void dispose();

 private:
  void showRewardButtons(bool shown);

  CloseCallback closeCallback;
  std::vector<rt::Connection> pressListeners;
};
