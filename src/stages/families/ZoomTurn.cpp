/*
 * A state machine that moves on by one step per play_loop() call: zoom counts up to zoomSteps,
 * panelMover turns the tile, then zoom counts down to 0 and stop() lets go of it.
 */
#include "stages/families/ZoomTurn.h"

#include <algorithm>
#include <cmath>

// At least one step, since zoomTo() divides by it: 30 fps gives 6, while 4 fps would truncate to
// 0.
ZoomTurn::ZoomTurn(int fps) : zoomSteps(std::max(1, static_cast<int>(fps * ZOOM_SECONDS))) {}

void ZoomTurn::start(rt::DisplayObject& tile) {
  stop();
  target = &tile;
  tile.raiseToTop();
  phase = Phase::Expanding;
}

bool ZoomTurn::play_loop() {
  switch (phase) {
    case Phase::Idle: break;
    case Phase::Expanding:
      zoomTo(zoom + 1);
      if (zoom == zoomSteps) {
        phase = Phase::Turning;
        panelMover.moveRotationSet(*target, ONE_ROTATION, TURN_SECONDS);
      }
      break;
    case Phase::Turning:
      panelMover.play_loop();
      if (!panelMover.isMoving()) phase = Phase::Shrinking;
      break;
    case Phase::Shrinking:
      zoomTo(zoom - 1);
      if (zoom == 0) stop();
      return !isMoving();
  }
  return false;
}

void ZoomTurn::stop() {
  // While idle there is no target for zoomTo() to scale.
  if (!isMoving()) return;
  panelMover.moveAllStop();
  zoomTo(0);
  target.reset();
  phase = Phase::Idle;
}

void ZoomTurn::zoomTo(int step) {
  zoom = step;
  target->setScale(
      std::lerp(PANEL_SCALE_MIN, PANEL_SCALE_MAX, static_cast<double>(zoom) / zoomSteps));
}
