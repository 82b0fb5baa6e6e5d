/*
 * Moves the playhead to close or open the curtain, and runs the stored callback when the open
 * frame is seen.
 */
#include "framework/BaseLoading.h"

#include <utility>

void BaseLoading::startFadeOut() {
  _startFadeOut();
  gotoAndPlay(CLOSING_FRAME);
}

void BaseLoading::startFadeIn(std::function<void()> callback) {
  _startFadeIn(std::move(callback));
  gotoAndPlay(HELD_FRAME);
}

void BaseLoading::_startFadeIn(std::function<void()> callback) {
  fadeInFinishedCallback = std::move(callback);
}

void BaseLoading::showFace(Face face) {
  if (innerMc) innerMc->gotoAndStop(static_cast<int>(face));
}

void BaseLoading::watchForOpen() {
  if (!isFinishedFadeIn()) return;
  openWatcher.stop();
  // The member is emptied before the call, so a callback that starts another fade-in keeps its new
  // one.
  if (const auto callback = std::exchange(fadeInFinishedCallback, nullptr)) callback();
}
