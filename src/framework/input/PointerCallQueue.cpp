#include "framework/input/PointerCallQueue.h"

#include <utility>

#include "app/Main.h"
#include "runtime/display/Stage.h"

namespace {

constexpr double DELAY_MS = 1;

// These two own the queue, so they outlive it anyway, and holding them would close a cycle.
bool isRoot(const rt::DisplayObject& object) {
  return &object == Main::getInstance() || dynamic_cast<const rt::Stage*>(&object);
}

}  // namespace

void PointerCallQueue::schedule(rt::PointerListener callback, rt::PointerEvent event,
                                rt::DisplayObject& registered) {
  if (!callback) return;
  const rt::Ref<rt::DisplayObject> target = std::exchange(event.target, nullptr);
  Call& call = waiting.emplace_back();
  call.callback = std::move(callback);
  call.event = std::move(event);
  call.target = target.get();
  if (!isRoot(*target)) call.keptAlive.push_back(target);
  for (auto* object = &registered; object && !isRoot(*object); object = object->parent()) {
    call.keptAlive.emplace_back(object);
  }
  // Timers of one length fire in the order of their starts, so each finds its own call in front.
  call.timer.start(DELAY_MS, [this] { runOldest(); });
}

void PointerCallQueue::runOldest() {
  Call call = std::move(waiting.front());
  waiting.pop_front();
  call.event.target = call.target.lock();
  call.callback(call.event);
}
