/*
 * Converts the device's safe area from screen pixels to stage coordinates and tells how far a
 * layout may stretch beyond the stage's top and bottom edges. setup() does the arithmetic once and
 * stores the result; the getters only read it, so a later change of stage size or screen needs
 * another setup().
 */
#include "util/DisplayInfo.h"

#include <algorithm>

#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "util/Color.h"
#include "util/Device.h"
#include "util/Log.h"

namespace {

// Four bars in place of a stroke, because the pen's corners are round.
void drawOutline(rt::Graphics& graphics, double width, double height, rt::Rgb color) {
  constexpr double LINE = 10;
  graphics.beginFill(color, 0.5);
  graphics.drawRect({0, 0, width, LINE});
  graphics.drawRect({0, height - LINE, width, LINE});
  // The side bars start below the top bar and end above the bottom one, so no corner is covered by
  // two half-transparent bars.
  graphics.drawRect({0, LINE, LINE, height - 2 * LINE});
  graphics.drawRect({width - LINE, LINE, LINE, height - 2 * LINE});
  graphics.endFill();
}

}  // namespace

void DisplayInfo::setup(rt::Stage& stage, double adjustTopLimit, double adjustBottomLimit) {
  _stage = stage;
  _limitTop = adjustTopLimit;
  _limitBottom = adjustBottomLimit;

  const rt::DeviceFacts& device = rt::Runtime::current().host().device();
  const double stageWidth = stage.stageWidth();
  const double stageHeight = stage.stageHeight();
  const double scaleX = device.screenWidth / stageWidth;
  const double scaleY = device.screenHeight / stageHeight;
  if (Device::isWindows()) {
    _screenScale = stageWidth > stageHeight ? scaleY : scaleX;
  } else {
    _screenScale = std::min(scaleX, scaleY);
  }

  if (!Device::isIos() && !Device::isAndroid()) {
    _safeArea = {0, 0, stageWidth, stageHeight};
    return;
  }
  // Android does not say where its insets lie, so they are shared between top and bottom.
  const rt::Rect& safe = device.safeArea;
  const double topInset = Device::isIos() ? safe.y : (device.screenHeight - safe.height) / 2;
  const double stageTop = (device.screenHeight - stageHeight * _screenScale) / 2;
  // With a 750 by 1334 stage on a 1125 by 2436 screen the scale is 1.5 and the stage starts at
  // 217.5. A top inset of 132 then gives y = -57, which adjustTop() turns into 57.
  _safeArea = {0, (topInset - stageTop) / _screenScale, safe.width / _screenScale,
               safe.height / _screenScale};
}

rt::Rect DisplayInfo::safeArea() const { return checkedStage() ? _safeArea : rt::Rect{}; }

double DisplayInfo::adjustTop() const {
  // The limit caps only the reach outwards; a negative result, where the safe area cuts into the
  // stage, passes unchanged.
  return checkedStage() ? std::min(-_safeArea.y, _limitTop) : 0;
}

double DisplayInfo::adjustBottom() const {
  const rt::Stage* stage = checkedStage();
  return stage ? std::min(_safeArea.bottom() - stage->stageHeight(), _limitBottom) : 0;
}

void DisplayInfo::DEBUG_drawSafeArea() {
  rt::Stage* stage = checkedStage();
  if (!stage) return;

  const auto canvas = _debugCanvas ? _debugCanvas.lock() : rt::make<rt::Sprite>();
  // Only a weak reference is kept. The local `canvas` holds the sprite until the stage takes it as
  // a child, and a later call draws on the same sprite while it lives.
  _debugCanvas = *canvas;
  canvas->graphics().clear();
  drawOutline(canvas->graphics(), stage->width(), stage->height(), Color::YELLOW);
  drawOutline(canvas->graphics(), _safeArea.width, _safeArea.height, Color::FUCHSIA);
  stage->addChild(canvas);
}

void DisplayInfo::DEBUG_reset() {
  if (const auto canvas = _debugCanvas.lock()) canvas->removeFromParent();
  _debugCanvas = {};
}

rt::Stage* DisplayInfo::checkedStage() const {
  if (!_stage) Log::logWarning("DisplayInfo", "safeArea() @ Not initialize. Please setup() first.");
  return _stage.get();
}
