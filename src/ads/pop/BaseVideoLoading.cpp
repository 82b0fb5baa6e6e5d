/*
 * Shows and hides a waiting popup and notes a press of its cancel button. It starts closed, and
 * each show() clears the flag, so that a press from an earlier wait does not cancel the new one.
 */
#include "ads/pop/BaseVideoLoading.h"

BaseVideoLoading::BaseVideoLoading(double x, double y, std::string_view lang)
    : BaseClipClass("BaseVideoLoading"), _lang(lang) {
  setPosition({x, y});
  close();
}

void BaseVideoLoading::show() {
  raiseToTop();
  setVisible(true);
  _isCancel = false;
  play();
}

void BaseVideoLoading::close() {
  hide();
  gotoAndStop(1);
}

void BaseVideoLoading::setBgColor(rt::Rgb color, double alpha) {
  if (!_bg) return;
  const auto channel = [color](int shift) { return static_cast<double>(color >> shift & 0xFF); };
  // The zeros take out the background's own colours and the offsets put the wanted one in their
  // place: 0x336699 gives 51, 102 and 153.
  _bg->setColorTransform({0, 0, 0, channel(16), channel(8), channel(0)});
  _bg->setAlpha(alpha);
}

void BaseVideoLoading::dispose() {
  close();
  _cancelListener.disconnect();
}

void BaseVideoLoading::setCancelButton(rt::DisplayObject& button) {
  _cancelListener =
      button.onPointer(rt::PointerEvent::Type::Up, [this](const auto&) { _isCancel = true; });
}
