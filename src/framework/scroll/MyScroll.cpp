/*
 * Turns drags and a call per frame into the container's y. Move events shift the container at
 * once; after the release play_loop(), which the owner calls, takes over with the glide and the
 * spring, then culls the children and updates the meter. The two sides share mouseDownFlg, which
 * holds the glide back while a finger is down, and loopMovementY, the speed that the last drag
 * step leaves behind. checkMySize() sets the limits MIN_Y and MAX_Y, and the container stands at
 * MAX_Y when the start of the content shows.
 */
#include "framework/scroll/MyScroll.h"

#include <algorithm>
#include <cmath>

#include "framework/IFScene.h"
#include "framework/scroll/DepthManager.h"
#include "framework/scroll/DummySprite.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"
#include "util/Utility.h"

namespace {

using Type = rt::PointerEvent::Type;

constexpr double DRAG_THRESHOLD = 11;
constexpr double FRICTION = 0.92;
constexpr double REST_SPEED = 0.2;
constexpr double MOVING_SPEED = 5;
constexpr double SPRING_SHARE = 1.0 / 8;

rt::DisplayObject* sceneAround(rt::DisplayObject* object) {
  while (object && !dynamic_cast<IFScene*>(object)) object = object->parent();
  return object;
}

}  // namespace

MyScroll::MyScroll(rt::Sprite& container) : TargetContainer(container) {
  // A release elsewhere in the scene must end the press too. The scene is looked up only here, so
  // the container should already be inside it.
  if (rt::DisplayObject* scene = sceneAround(&container)) listenForEnd(*scene);
  listenForDrags(container);
  listeners.push_back(
      rt::Runtime::current().stage().pointerLeft.connect([this] { _mouseLeave(); }));
  checkMySize();
}

MyScroll::~MyScroll() = default;

void MyScroll::checkMySize() {
  // The old touch area is a child of the container and would otherwise count in the new bounds.
  removeTouchArea();
  rt::Rect area = TargetContainer->localBounds();
  isMinimum = area.height < MIN_HIT_SIZE;
  area.height = std::max(area.height, MIN_HIT_SIZE);
  tgHitArea = rt::make<DummySprite>();
  tgHitArea->_start(*TargetContainer, area.x, area.y, area.width, area.height, 0);

  const double y = TargetContainer->y();
  const rt::Rect content = TargetContainer->matrix().map(area);
  const double overH = Utility::_abs2pt(y, content.y);
  const double underH = Utility::_abs2pt(y, content.bottom());
  MIN_Y = y - underH;
  MAX_Y = y + overH;
  if (const rt::DisplayObject* mask = TargetContainer->mask()) {
    const rt::Rect window = mask->matrix().map(mask->localBounds());
    VIEW_AREA_MIN_Y = window.y;
    VIEW_AREA_MAX_Y = window.bottom();
    // With the container at 100, content reaching from 0 to 800 below its origin and a window from
    // 100 to 400, MIN_Y is 400 - 800 = -400 and MAX_Y is 100.
    MIN_Y = VIEW_AREA_MAX_Y - underH;
    MAX_Y = VIEW_AREA_MIN_Y + overH;
  }
  // Content of 200 in such a window would give 200 and 100. Both limits then become the present y,
  // and canScroll() answers false.
  if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y;
}

void MyScroll::OrderDepth(double percents) {
  TargetContainer->setY(MIN_Y + (MAX_Y - MIN_Y) * percents);
  showDepth();
}

double MyScroll::getNowPercent() const {
  return canScroll() ? std::clamp(fraction(), 0.0, 1.0) : 1;
}

void MyScroll::toUseDepthMeter(rt::Sprite& _sign, rt::DisplayObject& depthEventArea,
                               rt::DisplayObject* depthUe, rt::DisplayObject* depthShita) {
  // The old meter must unregister first: on the same track, the new one's move registration would
  // be refused.
  toEjectDepthMeter();
  depthManager = std::make_unique<DepthManager>(*this, _sign, depthEventArea);
  if (depthUe && depthShita) depthManager->addUpDownBtn(*depthUe, *depthShita);
}

void MyScroll::toEjectDepthMeter() {
  if (depthManager) depthManager->_remove();
  depthManager.reset();
}

void MyScroll::addRegistHandler(rt::DisplayObject& handle) {
  // A handle listened to twice would run each handler twice.
  if (std::ranges::any_of(handlers, [&](const auto& known) { return known.get() == &handle; })) {
    return;
  }
  handlers.emplace_back(handle);
  listenForDrags(handle);
}

void MyScroll::play_loop() {
  if (!startFlg) return;
  if (mouseDownFlg == Press::Released) {
    // The spring has to be set before the glide, which then moves by the new speed in this same
    // frame.
    if (zeroFlg == SpringBack::None) startSpringBack();
    if (loopMovementY != 0) glide();
  }
  _visibleCheck();
  showDepth();
}

bool MyScroll::isMoving() const {
  return std::abs(loopMovementY) > MOVING_SPEED || std::abs(movementY) > MOVING_SPEED;
}

void MyScroll::movementReset() {
  movementY = 0;
  loopMovementY = 0;
  zeroFlg = SpringBack::None;
}

void MyScroll::_remove() {
  _stop();
  _noTouch();
  movementReset();
  removeTouchArea();
  toEjectDepthMeter();
  // Equal limits make canScroll() false, so getNowPercent() answers without the container, which
  // is gone by then.
  TargetMementoY = MIN_Y = MAX_Y = 0;
  containsMcs.clear();
  handlers.clear();
  listeners.clear();
  TargetContainer.reset();
}

void MyScroll::listenForDrags(rt::DisplayObject& object) {
  listeners.push_back(object.onPointer(Type::Move, [this](const auto& event) { _move(event); }));
  listeners.push_back(object.onPointer(Type::Down, [this](const auto& event) { _tapDown(event); }));
  listenForEnd(object);
}

void MyScroll::listenForEnd(rt::DisplayObject& object) {
  for (const Type type : {Type::Up, Type::RollOut}) {
    listeners.push_back(object.onPointer(type, [this](const auto&) { _noTouch(); }));
  }
}

void MyScroll::_tapDown(const rt::PointerEvent& event) {
  // A press already under way keeps its first place and time.
  if (mouseDownFlg == Press::Pressed) return;
  mX = event.stage.x;
  mY = click_Y = event.stage.y;
  down = downT = rt::milliseconds();
  movementReset();
  mouseDownFlg = Press::Pressed;
}

void MyScroll::_move(const rt::PointerEvent& event) {
  const double upwards = click_Y - event.stage.y;
  // Until the threshold is met click_Y stays put, so small steps add up: a press at 500 ignores a
  // move to 495, but at 488 the content jumps the whole 12. After that, each step counts, however
  // small.
  if (mouseDownFlg == Press::Pressed && std::abs(upwards) >= DRAG_THRESHOLD) {
    mouseDownFlg = Press::Dragging;
  }
  if (mouseDownFlg != Press::Dragging) return;

  click_Y = event.stage.y;
  movementY = upwards;
  loopMovementY = -upwards;
  // Not limited here, so a drag can pull the content beyond an end. The spring brings it back
  // after the release.
  TargetContainer->setY(TargetContainer->y() - upwards);
}

void MyScroll::startSpringBack() {
  const double y = TargetContainer->y();
  const double end = std::clamp(y, MIN_Y, MAX_Y);
  if (y == end) return;
  // This replaces the speed left by the drag. At 180 with MAX_Y at 100 it is -80 / 8 = -10, which
  // glide() cuts to -9.2 before the first move.
  loopMovementY = (end - y) * SPRING_SHARE;
  zeroFlg = y < end ? SpringBack::ToMin : SpringBack::ToMax;
}

void MyScroll::glide() {
  loopMovementY *= FRICTION;
  // After a finger that rested, the spring is worked out anew each frame: it eases in, and never
  // snaps onto the end.
  if (std::abs(movementY) < 1) {
    movementY = 0;
    zeroFlg = SpringBack::None;
  }
  // This can leave the content slightly off its end: 1.6 pixels out gives 0.2, and 0.184 after
  // friction, which counts as rest.
  if (std::abs(loopMovementY) < REST_SPEED) {
    loopMovementY = 0;
    zeroFlg = SpringBack::None;
  }

  double y = TargetContainer->y() + loopMovementY;
  // Only a spring is stopped at an end. A free glide may run past it, and the next frame starts
  // the spring.
  if ((zeroFlg == SpringBack::ToMax && y <= MAX_Y) ||
      (zeroFlg == SpringBack::ToMin && y >= MIN_Y)) {
    y = zeroFlg == SpringBack::ToMax ? MAX_Y : MIN_Y;
    loopMovementY = 0;
    zeroFlg = SpringBack::None;
  }
  TargetContainer->setY(y);
}

void MyScroll::_visibleCheck() {
  // Both edges stay 0 without a mask, and then no child is hidden.
  const bool windowKnown = VIEW_AREA_MIN_Y != 0 || VIEW_AREA_MAX_Y != 0;
  if (!windowKnown || TargetContainer->y() == TargetMementoY) return;
  TargetMementoY = TargetContainer->y();

  // One child is the touch area.
  if (std::ssize(containsMcs) != TargetContainer->numChildren() - 1) {
    // If some child is not a clip, the counts differ each time, and the list is built again at
    // every new position.
    containsMcs.clear();
    for (const auto& child : TargetContainer->children()) {
      if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) containsMcs.emplace_back(clip);
    }
  }
  for (const auto& listed : containsMcs) {
    if (rt::MovieClip* clip = listed.get()) {
      // The clip's origin may lie anywhere in it, so it gets its whole height on either side.
      const double y = clip->y() + TargetMementoY;
      const double height = clip->height();
      // For a window from 100 to 400, a clip 100 high is shown while y lies within 0 to 500.
      clip->setVisible(y + height >= VIEW_AREA_MIN_Y && y - height <= VIEW_AREA_MAX_Y);
    }
  }
}

void MyScroll::showDepth() {
  // The canScroll() test also keeps fraction() from dividing by zero.
  if (depthManager && canScroll()) depthManager->synchroDepth(fraction());
}

void MyScroll::removeTouchArea() {
  if (tgHitArea) tgHitArea->_remove();
  tgHitArea.reset();
}

double MyScroll::fraction() const { return (TargetContainer->y() - MIN_Y) / (MAX_Y - MIN_Y); }
