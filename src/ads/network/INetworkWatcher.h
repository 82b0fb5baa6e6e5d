#pragma once

#include <string_view>

// Knows whether the network can be reached.
class INetworkWatcher {
 public:
  virtual ~INetworkWatcher() = default;

  virtual bool isNetworkReachable() const = 0;
  // Asks for a probe.
  virtual void sendRequest() = 0;
  virtual void dispose() = 0;
  // One of NetworkWatcher's TIMER_ names; any other is ignored.
  virtual void dispatchEvent(std::string_view name) = 0;
};
