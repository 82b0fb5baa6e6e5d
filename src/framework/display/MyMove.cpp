/*
 * Moves or turns one object by a small step on each play_loop(). The setters describe the motion
 * as one alternative of a variant and store it through start(), and play_loop() picks the matching
 * step() by type. When a step reports the end, moveAllStop() puts a moved object on its exact end
 * point, and only then does the callback run.
 */
#include "framework/display/MyMove.h"

#include <algorithm>
#include <utility>

#include "app/Main.h"
#include "framework/sound/SoundMaster.h"

namespace {

// These apply per step, not per second: a fall keeps 0.99 of its speed and gains 2.5, so a speed
// of 5 becomes 7.45.
constexpr double gravityValue = 2.5;
constexpr double bounceValue = 0.4;
constexpr double airResistanceValue = 0.99;
constexpr int BOUNCE_MAX = 4;

// Even a motion of no length ends on a step, so that its callback never runs inside the call.
int wholeSteps(double steps) { return std::max(1, static_cast<int>(steps)); }

}  // namespace

void MyMove::moveSet(rt::DisplayObject& object, double endX, double endY, double factor,
                     Callback onEnd) {
  const rt::Point end{endX, endY};
  // Kept twice, as the full and the remaining distance. With 100 to go and a factor of 0.8 the
  // steps leave 80, 64 and so on, and the 21st falls below 1 and ends the glide.
  const double distance = rt::distance(object.position(), end);
  start(object, end, Glide{object.position(), factor, distance, distance}, std::move(onEnd));
}

void MyMove::moveSetGravity(rt::DisplayObject& object, double endX, double endY,
                            std::string_view soundPrefix, double speed, Callback onEnd) {
  const rt::Point from = object.position();
  const rt::Point end{endX, endY};
  // No axis or direction can be chosen here, but the running motion is still dropped.
  if (from == end) return _remove();

  // Only this axis is animated. If both coordinates differ, y falls and x jumps to its end when
  // the motion stops.
  const auto axis = from.y != end.y ? &rt::Point::y : &rt::Point::x;
  const double direction = end.*axis > from.*axis ? 1 : -1;
  start(object, end, Fall{axis, direction, from.*axis, speed, std::string(soundPrefix)},
        std::move(onEnd));
}

void MyMove::moveSetGradually(rt::DisplayObject& object, double endX, double endY, double steps,
                              Callback onEnd) {
  const rt::Point end{endX, endY};
  const rt::Point way = end - object.position();
  const int count = wholeSteps(steps);
  start(object, end, Line{{way.x / count, way.y / count}, count}, std::move(onEnd));
}

void MyMove::moveRotationSet(rt::DisplayObject& object, double degrees, double seconds,
                             Callback onEnd) {
  // Half a second at 30 fps makes 15 steps, so 90 degrees turn by 6 a step. The empty end point
  // below goes unused, since moveAllStop() doesn't position a rotation.
  const int count = wholeSteps(seconds * Main::getInstance()->fps);
  start(object, {}, Turn{object.rotation() + degrees, degrees / count, count}, std::move(onEnd));
}

void MyMove::play_loop() {
  rt::DisplayObject* object = moveMC.get();
  if (!object) return _remove();
  // A step holds a reference into `motion`, so it only reports the end and leaves replacing the
  // variant to the code below.
  if (!std::visit([&](auto& each) { return step(each, *object); }, motion)) return;

  // The callback may set the next motion, or destroy this mover.
  const Callback onEnd = std::move(endFunction);
  // This must come before the callback, or it would wipe out a motion set there. It also clears
  // endFunction, which is why the callback was moved out first.
  moveAllStop();
  if (onEnd) onEnd();
}

MyMove::Kind MyMove::getMoveFlg() const {
  return std::visit([](const auto& each) { return each.KIND; }, motion);
}

void MyMove::moveAllStop() {
  // The kind and the object are needed here, so _remove() has to wait.
  if (moveMC && getMoveFlg() != MOVE_ROTATION) moveMC.get()->setPosition(moveEndPos);
  _remove();
}

void MyMove::_remove() {
  moveMC = {};
  motion = Idle{};
  endFunction = nullptr;
}

void MyMove::start(rt::DisplayObject& object, rt::Point end, Motion next, Callback onEnd) {
  moveMC = object;
  moveEndPos = end;
  motion = std::move(next);
  endFunction = std::move(onEnd);
}

bool MyMove::step(Glide& glide, rt::DisplayObject& object) {
  glide.moveDis *= glide.moveMoveAcceleration;
  // This also catches a glide of no length before the division by moveDisMax.
  if (glide.moveDis < 1) return true;
  const double shareLeft = glide.moveDis / glide.moveDisMax;
  object.setPosition(moveEndPos + (glide.moveStartPos - moveEndPos) * shareLeft);
  return false;
}

bool MyMove::step(Fall& fall, rt::DisplayObject& object) {
  const double zimenPos = moveEndPos.*fall.axis;
  fall.fallSpeed = fall.fallSpeed * airResistanceValue + gravityValue;
  fall.prePos += fall.gravityMuki * fall.fallSpeed;
  // The product is positive once the object is past the ground, whichever way it falls. A landing
  // at speed 20 turns into -8, which carries it back up.
  if (fall.fallSpeed > 0 && (fall.prePos - zimenPos) * fall.gravityMuki > 0) {
    fall.prePos = zimenPos;
    fall.fallSpeed *= -bounceValue;
    ++bounceNum;
    Main::getInstance()->soundMaster->playSE(fall.seStrTag + "_" + std::to_string(bounceNum));
  }

  rt::Point position = object.position();
  // A weak bounce lands again on the very next step, so the position doesn't change and the object
  // is at rest. Otherwise the fourth landing ends the fall.
  if (position.*fall.axis == fall.prePos || bounceNum >= BOUNCE_MAX) {
    bounceNum = 0;
    return true;
  }
  position.*fall.axis = fall.prePos;
  object.setPosition(position);
  return false;
}

bool MyMove::step(Line& line, rt::DisplayObject& object) {
  object.setPosition(object.position() + line.moveMoveSpeed);
  return --line.stepsLeft == 0;
}

bool MyMove::step(Turn& turn, rt::DisplayObject& object) {
  // The last step sets the end value outright, because rounding errors may have built up and
  // moveAllStop() won't correct a rotation.
  const bool last = --turn.stepsLeft == 0;
  object.setRotation(last ? turn.endRotation : object.rotation() + turn.rotationSpeed);
  return last;
}
