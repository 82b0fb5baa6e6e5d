#pragma once

#include "ads/network/INetworkWatcher.h"

// The watcher of a game that can be played offline.
class DummyNetworkWatcher final : public INetworkWatcher {
 public:
  bool isNetworkReachable() const override { return true; }
  void sendRequest() override {}
  void dispose() override {}
  void dispatchEvent(std::string_view /*name*/) override {}
};
