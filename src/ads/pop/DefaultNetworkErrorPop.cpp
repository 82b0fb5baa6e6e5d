/*
 * Opens and closes a popup and runs the hooks in the order they were added, once isOpen() already
 * gives the new state.
 */
#include "ads/pop/DefaultNetworkErrorPop.h"

namespace {

// Over a copy, since a hook may add another.
void run(std::vector<DefaultNetworkErrorPop::Hook> hooks) {
  for (const auto& hook : hooks) hook();
}

}  // namespace

void DefaultNetworkErrorPop::open(double x, double y) {
  // Connected at each opening, because close() disconnects it.
  closeListener =
      child("mc_closeBtn").onPointer(rt::PointerEvent::Type::Up, [this](const auto&) { close(); });
  show();
  setPosition({x, y});
  _isOpen = true;
  run(openHooks);
}

void DefaultNetworkErrorPop::close() {
  hide();
  _isOpen = false;
  run(closeHooks);
  closeListener.disconnect();
  removeFromParent();
}
