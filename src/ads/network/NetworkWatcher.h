#pragma once

#include "ads/network/INetworkWatcher.h"
#include "framework/ApiHelper.h"
#include "runtime/system/Timer.h"

// Probes an outside web site at once and then at an interval. A probe is retried until it succeeds,
// and from its third failure the network counts as unreachable.
class NetworkWatcher final : public INetworkWatcher {
 public:
  static constexpr std::string_view TIMER_START = "Start";
  static constexpr std::string_view TIMER_STOP = "Stop";
  static constexpr std::string_view TIMER_RESET = "Reset";

  explicit NetworkWatcher(int intervalSec = 300);

  bool isNetworkReachable() const override;
  void sendRequest() override;
  void dispose() override;
  void dispatchEvent(std::string_view name) override;

 private:
  void restartTimer();

  int intervalSec;
  rt::Timer timer;
  ApiHelper probe{"NetworkWatcher"};
  int _connectFailedCnt = 0;
  bool _watching = false;  // A probe is under way, or was when the watcher was stopped.
  bool isDisposed = false;
};
