#pragma once

#include <deque>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/system/Timer.h"

// Runs pointer callbacks 1 ms after their events, in order. Calls still waiting when the queue
// goes are dropped with it.
class PointerCallQueue {
 public:
  // The event's target, `registered` and its present ancestors live until the call has run.
  void schedule(rt::PointerListener callback, rt::PointerEvent event,
                rt::DisplayObject& registered);

 private:
  struct Call {
    rt::PointerListener callback;
    rt::PointerEvent event;  // Without its target, which may be the queue's own owner.
    rt::WeakRef<rt::DisplayObject> target;
    std::vector<rt::Ref<rt::DisplayObject>> keptAlive;
    rt::Timer timer;
  };

  void runOldest();

  std::deque<Call> waiting;
};
