#pragma once

#include <functional>
#include <utility>

#include "runtime/core/Signal.h"

namespace rt {

// A per-frame step that dies with its owner. Steps run in the order in which they were started;
// one started during a frame first runs in the next. A step may stop or destroy its listener.
//
//     rt::FrameListener loop{[this] { play_loop(); }};
class FrameListener {
 public:
  explicit FrameListener(std::function<void()> step) : step_(std::move(step)) {}
  FrameListener(const FrameListener&) = delete;
  FrameListener& operator=(const FrameListener&) = delete;

  // Starting a running listener does nothing: it keeps its place in the order.
  void start();
  void stop() { connection_.disconnect(); }
  bool running() const { return connection_.connected(); }

 private:
  std::function<void()> step_;
  Connection connection_;
};

}  // namespace rt
