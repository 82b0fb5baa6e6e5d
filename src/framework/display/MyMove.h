#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/display/DisplayObject.h"

// One motion of one display object, which it does not own. It has no clock: the owner calls
// play_loop() once a frame. Setting a motion replaces the running one and drops its callback. A
// motion ends exactly on its end value, and the mover is idle by the time the callback runs.
class MyMove {
 public:
  using Callback = std::function<void()>;

  // Unscoped, so that `if (mover.getMoveFlg())` asks whether anything is moving.
  enum Kind {
    MOVE_NONE = 0,
    MOVE_NORMAL = 1,
    MOVE_GRAVITY = 2,
    MOVE_GRADUALLY = 3,
    MOVE_ROTATION = 100,
  };

  // Glides to a point. Each step leaves `factor` (below 1) of the remaining distance.
  void moveSet(rt::DisplayObject& object, double endX, double endY, double factor = 0.8,
               Callback onEnd = {});
  // Falls along one axis (y, if it differs) and bounces, playing `soundPrefix` + "_1", "_2" ...
  // An object that is already there does not fall, and `onEnd` is never called.
  void moveSetGravity(rt::DisplayObject& object, double endX, double endY,
                      std::string_view soundPrefix, double speed = 5, Callback onEnd = {});
  // Moves in a straight line in `steps` steps, cut to a whole number.
  void moveSetGradually(rt::DisplayObject& object, double endX, double endY, double steps = 1,
                        Callback onEnd = {});
  void moveRotationSet(rt::DisplayObject& object, double degrees, double seconds = 0.5,
                       Callback onEnd = {});

  void play_loop();
  Kind getMoveFlg() const;
  bool isMoving() const { return getMoveFlg() != MOVE_NONE; }
  // Ends the motion without its callback. A move jumps to its end; a rotation stays where it is.
  void moveAllStop();
  // Lets go of the object, wherever it is, and of the callback.
  void _remove();

 private:
  struct Idle {
    static constexpr Kind KIND = MOVE_NONE;
  };
  struct Glide {
    static constexpr Kind KIND = MOVE_NORMAL;
    rt::Point moveStartPos;
    double moveMoveAcceleration;
    double moveDisMax;
    double moveDis;
  };
  struct Fall {
    static constexpr Kind KIND = MOVE_GRAVITY;
    double rt::Point::*axis;
    double gravityMuki;  // 1 when the coordinate grows towards the ground, else -1.
    double prePos;
    double fallSpeed;
    std::string seStrTag;
  };
  struct Line {
    static constexpr Kind KIND = MOVE_GRADUALLY;
    rt::Point moveMoveSpeed;
    int stepsLeft;
  };
  struct Turn {
    static constexpr Kind KIND = MOVE_ROTATION;
    double endRotation;
    double rotationSpeed;
    int stepsLeft;
  };
  using Motion = std::variant<Idle, Glide, Fall, Line, Turn>;

  void start(rt::DisplayObject& object, rt::Point end, Motion next, Callback onEnd);
  // Each advances its motion by one step and answers whether that was the last.
  bool step(Idle&, rt::DisplayObject&) { return false; }
  bool step(Glide& glide, rt::DisplayObject& object);
  bool step(Fall& fall, rt::DisplayObject& object);
  bool step(Line& line, rt::DisplayObject& object);
  bool step(Turn& turn, rt::DisplayObject& object);

  rt::WeakRef<rt::DisplayObject> moveMC;
  Motion motion;
  rt::Point moveEndPos;
  Callback endFunction;
  int bounceNum = 0;  // Only a finished fall resets it; the next one counts on from a stopped one.
};
