#pragma once

#include "framework/display/MyMove.h"

// The motion of a tile that rises out of its board, makes a quarter turn clockwise and settles
// again. It moves one tile at a time, and the box steps it.
class ZoomTurn {
 public:
  static constexpr double ONE_ROTATION = 90;

  explicit ZoomTurn(int fps);

  // Also raises the tile above its siblings. The motion begins in the next step.
  void start(rt::DisplayObject& tile);
  // Answers true in the step in which the tile has settled.
  bool play_loop();
  bool isMoving() const { return phase != Phase::Idle; }
  // Gives the tile its size back, and leaves it at the angle that it has reached.
  void stop();

 private:
  enum class Phase { Idle, Expanding, Turning, Shrinking };

  static constexpr double PANEL_SCALE_MIN = 1;
  static constexpr double PANEL_SCALE_MAX = 1.3;
  static constexpr double ZOOM_SECONDS = 0.2;
  static constexpr double TURN_SECONDS = 0.4;

  void zoomTo(int step);

  const int zoomSteps;
  Phase phase = Phase::Idle;
  rt::Ref<rt::DisplayObject> target;
  int zoom = 0;  // Counted in steps, so that rounding cannot make it a step longer.
  MyMove panelMover;
};
