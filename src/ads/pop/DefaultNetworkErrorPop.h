#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/display/MovieClip.h"

// Tells the player that the network cannot be reached.
class DefaultNetworkErrorPop final : public rt::MovieClip {
 public:
  using Hook = std::function<void()>;

  static constexpr std::string_view VERSION = "1.0.0";

  void open(double x = 0, double y = 0);
  // The hooks run before the popup leaves its container.
  void close();
  bool isOpen() const { return _isOpen; }

  void addOnOpenFunction(Hook hook) { openHooks.push_back(std::move(hook)); }
  void addOnCloseFunction(Hook hook) { closeHooks.push_back(std::move(hook)); }

 private:
  bool _isOpen = false;
  std::vector<Hook> openHooks;
  std::vector<Hook> closeHooks;
  rt::Connection closeListener;
};
