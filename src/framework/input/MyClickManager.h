#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"

class MyClick;
class PointerCallQueue;

// The one registry through which the game listens to the pointer.
//
// Callbacks run 1 ms after their event, in order, so they may change the display tree and the
// registry freely. A scheduled call runs even if its object is unregistered meanwhile, and keeps
// the object, its ancestors and the event's target alive until then: a box or a scene can pass a
// plain `[this]` lambda. Any other owner wraps its callback in `lifetime().guard(...)`.
//
// An object has one callback of each kind, and a second registration is silently refused. Click,
// down and down-up also refuse one another.
class MyClickManager {
 public:
  explicit MyClickManager(double commonDownMeido = 0);
  ~MyClickManager();

  // Click: the release of a press that began on the object and never left it.
  void addEventListener(rt::DisplayObject& object, rt::PointerListener onClick);
  // A click on a clip that shows frame 2 while it is pressed and frame 1 otherwise.
  void addEventListener2(rt::MovieClip& clip, rt::PointerListener onClick);
  void addEventListenerDown(rt::DisplayObject& object, rt::PointerListener onDown);
  // Any release over the object. Beside a down or a move registration, the release that ends a
  // press runs it twice.
  void addEventListenerUP(rt::DisplayObject& object, rt::PointerListener onUp);
  void addEventListenerDownUp(rt::DisplayObject& object, rt::PointerListener onDown,
                              rt::PointerListener onClick);
  // Runs directly, in every frame in which the object is pressed and the pointer is away from the
  // whole pixel where the press began.
  void addEventListenerMove(rt::DisplayObject& object, rt::PointerListener onMove);
  // A press that slides off an object which also has a down, click or up callback.
  void addEventListenerOut(rt::DisplayObject& object, rt::PointerListener onOut);
  void addEventListenerOver(rt::DisplayObject& object, rt::PointerListener onOver);

  // Keys let one callback serve many objects. They are read from the event's target alone, so a
  // keyed object needs its children switched off. 0 stands for no key.
  void setKey(rt::DisplayObject& object, int key);
  void setKeySUB(rt::DisplayObject& object, int key);
  int getKey(const rt::PointerEvent& event) const;
  int getKeySUB(const rt::PointerEvent& event) const;

  // These do nothing, or answer false, for an object without a record.
  void setDefaultMeido(const rt::DisplayObject& object, double lightness);
  void setDownMeido(const rt::DisplayObject& object, double lightness);
  void setClickFlg(const rt::DisplayObject& object, bool enabled);
  bool getClickFlg(const rt::DisplayObject& object) const;
  // Ends a press without any callback, and answers whether there was one.
  bool downCancel(const rt::DisplayObject& object);
  // Whether the object is pressed and the pointer still lies on its shape.
  bool is_down(const rt::DisplayObject& object) const;
  // Whether the object has a record.
  bool hitCheck(const rt::DisplayObject& object) const;

  // The first object that is pressed although the pointer is no longer on its shape, or null.
  rt::DisplayObject* searchUpErrorMC() const;
  // Stops the move callbacks of every press in progress. The presses themselves go on.
  void moveTimerStopAll();

  void removeEventListener(const rt::DisplayObject& object);
  // Unregisters the target, which keeps its keys and its enabled flag, and forgets its descendants.
  void removeEventListenerAll(const rt::DisplayObject& target);

 private:
  MyClick* find(const rt::DisplayObject* object) const;
  MyClick& recordOf(rt::DisplayObject& object);
  // Drops the records of objects that are gone as well.
  void dropRecords(const std::function<bool(const rt::DisplayObject&)>& unwanted);

  double commonDownMeido;
  std::unique_ptr<PointerCallQueue> calls;
  std::vector<std::unique_ptr<MyClick>> myClickArr;
};
