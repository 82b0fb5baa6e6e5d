/*
 * Keeps a list of MyClick records, one for each object, and hands every registration on to the
 * object's record. Calls that register or set a key go through recordOf(), which makes a missing
 * record; the queries and switches go through find() and leave the list as it is. The records
 * share one PointerCallQueue, so the queued callbacks of different objects also run in the order
 * of their events. Records leave the list through dropRecords(), which clears out those of dead
 * objects at the same time.
 */
#include "framework/input/MyClickManager.h"

#include <utility>

#include "framework/input/MyClick.h"
#include "framework/input/PointerCallQueue.h"

MyClickManager::MyClickManager(double commonDownMeido)
    : commonDownMeido(commonDownMeido), calls(std::make_unique<PointerCallQueue>()) {}

// Defined here because the unique_ptr members need the complete types. The list is declared after
// the queue and so goes first, which its records rely on, as they hold a reference to the queue.
MyClickManager::~MyClickManager() = default;

void MyClickManager::addEventListener(rt::DisplayObject& object, rt::PointerListener onClick) {
  addEventListenerDownUp(object, nullptr, std::move(onClick));
}

void MyClickManager::addEventListener2(rt::MovieClip& clip, rt::PointerListener onClick) {
  addEventListener(clip, std::move(onClick));
  recordOf(clip).showPressByFrame();
  clip.gotoAndStop(1);
}

void MyClickManager::addEventListenerDown(rt::DisplayObject& object, rt::PointerListener onDown) {
  addEventListenerDownUp(object, std::move(onDown), nullptr);
}

void MyClickManager::addEventListenerUP(rt::DisplayObject& object, rt::PointerListener onUp) {
  recordOf(object).setUp(std::move(onUp));
}

void MyClickManager::addEventListenerDownUp(rt::DisplayObject& object, rt::PointerListener onDown,
                                            rt::PointerListener onClick) {
  MyClick& record = recordOf(object);
  record.setPress(std::move(onDown), std::move(onClick));
  // Written at each call, even when the record refuses the callbacks, so a setDownMeido() for this
  // object has to come after its registration.
  record.meido = commonDownMeido;
}

void MyClickManager::addEventListenerMove(rt::DisplayObject& object, rt::PointerListener onMove) {
  recordOf(object).setMove(std::move(onMove));
}

void MyClickManager::addEventListenerOut(rt::DisplayObject& object, rt::PointerListener onOut) {
  recordOf(object).setOut(std::move(onOut));
}

void MyClickManager::addEventListenerOver(rt::DisplayObject& object, rt::PointerListener onOver) {
  recordOf(object).setOver(std::move(onOver));
}

// A key alone is enough to make a record, after which hitCheck() answers true for the object.
void MyClickManager::setKey(rt::DisplayObject& object, int key) { recordOf(object).key = key; }

void MyClickManager::setKeySUB(rt::DisplayObject& object, int key) {
  recordOf(object).key_sub = key;
}

int MyClickManager::getKey(const rt::PointerEvent& event) const {
  const MyClick* record = find(event.target.get());
  return record ? record->key : 0;
}

int MyClickManager::getKeySUB(const rt::PointerEvent& event) const {
  const MyClick* record = find(event.target.get());
  return record ? record->key_sub : 0;
}

void MyClickManager::setDefaultMeido(const rt::DisplayObject& object, double lightness) {
  if (MyClick* record = find(&object)) record->setDefaultMeido(lightness);
}

void MyClickManager::setDownMeido(const rt::DisplayObject& object, double lightness) {
  if (MyClick* record = find(&object)) record->meido = lightness;
}

void MyClickManager::setClickFlg(const rt::DisplayObject& object, bool enabled) {
  if (MyClick* record = find(&object)) record->clickFlg = enabled;
}

bool MyClickManager::getClickFlg(const rt::DisplayObject& object) const {
  const MyClick* record = find(&object);
  return record && record->clickFlg;
}

bool MyClickManager::downCancel(const rt::DisplayObject& object) {
  MyClick* record = find(&object);
  return record && record->cancelPress();
}

bool MyClickManager::is_down(const rt::DisplayObject& object) const {
  const MyClick* record = find(&object);
  return record && record->pressed() && record->underPointer();
}

bool MyClickManager::hitCheck(const rt::DisplayObject& object) const {
  return find(&object) != nullptr;
}

rt::DisplayObject* MyClickManager::searchUpErrorMC() const {
  for (const auto& record : myClickArr) {
    if (record->object() && record->pressed() && !record->underPointer()) return record->object();
  }
  return nullptr;
}

void MyClickManager::moveTimerStopAll() {
  for (const auto& record : myClickArr) record->stopMoveCheck();
}

void MyClickManager::removeEventListener(const rt::DisplayObject& object) {
  dropRecords([&](const rt::DisplayObject& other) { return &other == &object; });
}

void MyClickManager::removeEventListenerAll(const rt::DisplayObject& target) {
  const rt::DispatchScope scope;  // A callback may be all that still holds the target.
  // Cleared rather than dropped, so that the keys and flags stay. The filter below skips the
  // target for the same reason.
  if (MyClick* record = find(&target)) record->clear();
  const rt::Sprite* container = target.asSprite();
  dropRecords([&](const rt::DisplayObject& other) {
    return container && &other != &target && container->contains(other);
  });
}

MyClick* MyClickManager::find(const rt::DisplayObject* object) const {
  // A record whose object is gone also answers null, so a search for null would wrongly find it.
  if (!object) return nullptr;
  for (const auto& record : myClickArr) {
    if (record->object() == object) return record.get();
  }
  return nullptr;
}

MyClick& MyClickManager::recordOf(rt::DisplayObject& object) {
  if (MyClick* record = find(&object)) return *record;
  // Nothing is unwanted here: the call only sweeps out dead records before the list grows. The
  // list holds pointers, so a returned reference outlives later additions.
  dropRecords([](const rt::DisplayObject&) { return false; });
  return *myClickArr.emplace_back(std::make_unique<MyClick>(object, *calls));
}

void MyClickManager::dropRecords(const std::function<bool(const rt::DisplayObject&)>& unwanted) {
  const rt::DispatchScope scope;  // What the callbacks held goes only once the list is whole again.
  std::erase_if(myClickArr, [&](const auto& record) {
    // The null test has to come first, as the filter takes a reference.
    return !record->object() || unwanted(*record->object());
  });
}
