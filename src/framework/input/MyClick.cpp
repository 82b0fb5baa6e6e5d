/*
 * Turns the pointer events of one display object into callbacks and shows its pressed look. The
 * setters store a callback and attach the handlers it needs, and the handlers track in down_flg
 * whether a press is under way. Callbacks go through the call queue, except for moves, which
 * checkMove() finds by comparing positions and reports directly. clear() drops callbacks and
 * connections together, so the setters accept new ones.
 */
#include "framework/input/MyClick.h"

#include <cmath>
#include <utility>

#include "app/Main.h"
#include "framework/IFScene.h"
#include "framework/input/PointerCallQueue.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Runtime.h"
#include "util/MyUtil.h"

namespace {

using Type = rt::PointerEvent::Type;

rt::Point stagePointer() { return rt::Runtime::current().stage().pointer(); }

}  // namespace

MyClick::MyClick(rt::DisplayObject& object, PointerCallQueue& calls)
    : obj(object),
      calls(calls),
      meido_change_ng(&object == Main::getInstance() || dynamic_cast<IFScene*>(&object)) {}

void MyClick::setPress(rt::PointerListener onDown, rt::PointerListener onClick) {
  // The first registration wins: a second one is ignored until clear(), and a callback set by
  // setUp() blocks this one too.
  if (registered.onDown || registered.onRelease) return;
  registered.onDown = std::move(onDown);
  registered.onRelease = std::move(onClick);
  attachPressPath();
}

void MyClick::setUp(rt::PointerListener onUp) {
  if (registered.onRelease) return;
  registered.onRelease = std::move(onUp);
  // Unlike the release set up by setPress(), this one counts even if the press began elsewhere.
  attach(registered.anyRelease, Type::Up, &MyClick::handleAnyRelease);
  attachRollOut();
}

void MyClick::setMove(rt::PointerListener onMove) {
  if (registered.onMove) return;
  registered.onMove = std::move(onMove);
  // An object that reports moves doesn't change its lightness when pressed.
  meido_change_ng = true;
  attachPressPath();
}

void MyClick::setOut(rt::PointerListener onOut) {
  if (registered.onOut) return;
  registered.onOut = std::move(onOut);
  attachRollOut();
}

void MyClick::setOver(rt::PointerListener onOver) {
  if (registered.onOver) return;
  registered.onOver = std::move(onOver);
  attach(registered.rollOver, Type::RollOver, &MyClick::handleRollOver);
}

void MyClick::clear() {
  // checkMove() calls onMove without testing it, so the check must stop before the callback is
  // dropped.
  stopMoveCheck();
  registered = {};
}

void MyClick::setDefaultMeido(double lightness) {
  defMeido = lightness;
  applyMeido(lightness);
}

bool MyClick::underPointer() const { return obj && object()->hitTestShape(stagePointer()); }

bool MyClick::cancelPress() {
  // Clearing the flag is enough to silence the rest of the press: handlePressRelease() and
  // checkMove() both return without it.
  if (!std::exchange(down_flg, false)) return false;
  showPressState();
  return true;
}

void MyClick::attach(rt::Connection& connection, Type type, Handler handler) {
  // The setters share handlers, such as the roll-out, and a second connection would handle each
  // event twice.
  if (connection.connected()) return;
  // The listener holds `this`, so the MyClick must neither move nor die while the connection
  // lives.
  connection = object()->onPointer(
      type, [this, handler](const rt::PointerEvent& event) { (this->*handler)(event); });
}

void MyClick::attachPressPath() {
  attach(registered.press, Type::Down, &MyClick::handlePress);
  attach(registered.pressRelease, Type::Up, &MyClick::handlePressRelease);
  attachRollOut();
}

void MyClick::attachRollOut() {
  attach(registered.rollOut, Type::RollOut, &MyClick::handleRollOut);
}

void MyClick::handlePress(const rt::PointerEvent& event) {
  if (!clickFlg) return;
  if (registered.onMove) {
    moveCheck.start();
    pressTarget = event.target.get();
    // Cut to whole pixels, 120.7 to 120, because checkMove() tests for exact equality.
    pressPixel = {std::trunc(event.stage.x), std::trunc(event.stage.y)};
  }
  down_flg = true;
  schedule(registered.onDown, event);
  showPressState();
}

void MyClick::handlePressRelease(const rt::PointerEvent& event) {
  stopMoveCheck();
  if (!std::exchange(down_flg, false)) return;
  // If clicks were switched off during the press, the callback is skipped but the normal look
  // still returns.
  if (clickFlg) schedule(registered.onRelease, event);
  showPressState();
}

void MyClick::handleAnyRelease(const rt::PointerEvent& event) {
  stopMoveCheck();
  if (clickFlg) schedule(registered.onRelease, event);
}

void MyClick::handleRollOut(const rt::PointerEvent& event) {
  stopMoveCheck();
  // Rolling out ends the press, so a later release is no click. Without a held press onOut isn't
  // called.
  if (!std::exchange(down_flg, false)) return;
  if (!registered.onDown && !registered.onRelease) return;
  schedule(registered.onOut, event);
  showPressState();
}

void MyClick::handleRollOver(const rt::PointerEvent& event) { schedule(registered.onOver, event); }

void MyClick::checkMove() {
  if (!obj) return stopMoveCheck();
  const rt::Point pointer = stagePointer();
  // The comparison is with the point of the press, not the last one seen. A pointer resting
  // elsewhere is therefore reported on each check, and one back on that point isn't.
  if (!down_flg || pointer == pressPixel) return;

  // The child that was pressed may have been thrown away since.
  rt::DisplayObject* target = pressTarget ? pressTarget.get() : object();
  // A copy, because the callback may unregister the object.
  const rt::PointerListener onMove = registered.onMove;
  // Sent as a Down event, with the local point in the coordinates of the pressed child or, if that
  // is gone, of the object.
  onMove({Type::Down, target, pointer, target->stageToLocal(pointer)});
}

void MyClick::schedule(const rt::PointerListener& callback, const rt::PointerEvent& event) {
  calls.schedule(callback, event, *object());
}

void MyClick::applyMeido(double lightness) {
  // A fully transparent object is left alone as well.
  if (!meido_change_ng && object()->alpha() != 0) MyUtil::meidoChange(*object(), lightness);
}

void MyClick::showPressState() {
  applyMeido(down_flg ? meido : defMeido);
  if (registered.downFrameNextFlg) {
    // Frame 2 is the pressed look and frame 1 the normal one. The cast is unchecked, so
    // downFrameNextFlg may be set only for a movie clip.
    static_cast<rt::MovieClip*>(object())->gotoAndStop(down_flg ? 2 : 1);
  }
}
