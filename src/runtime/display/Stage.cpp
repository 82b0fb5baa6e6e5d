/*
 * Turns the host's pointer, key and text input into events on display objects. A pointer position
 * becomes a chain: the target, then its ancestors up to the root. Going there sends roll-outs and
 * roll-overs first, and only then does the down, move or up event pass along the chain. What is
 * remembered between calls is held weakly.
 */
#include "runtime/display/Stage.h"

#include <algorithm>
#include <utility>

#include "runtime/display/TextField.h"

namespace rt {

using Type = PointerEvent::Type;

Stage::Stage(int stageWidth, int stageHeight)
    : stageWidth_(stageWidth), stageHeight_(stageHeight) {}

DisplayObject& Stage::targetAt(Point position) {
  const Hit hit = pick(position, position);
  return hit.target ? *hit.target : *this;
}

void Stage::pointerDown(Point position) {
  const DispatchScope scope;
  const Chain chain = moveTo(position);
  pressed_ = chain.front().get();
  auto* field = dynamic_cast<TextField*>(chain.front().get());
  setFocus(field && field->isInput() ? field : nullptr);
  send(Type::Down, chain);
}

void Stage::pointerMove(Point position) {
  const DispatchScope scope;
  send(Type::Move, moveTo(position));
}

void Stage::pointerUp(Point position) {
  const DispatchScope scope;
  const Chain chain = moveTo(position);
  // A click needs press and release to share a target. The exchange clears pressed_ before Up is
  // sent, so a second release without a press cannot click.
  const bool clicked = chain.front() == std::exchange(pressed_, {}).get();
  send(Type::Up, chain);
  if (clicked) send(Type::Click, chain);
}

void Stage::pointerLeave() {
  const DispatchScope scope;
  hover({});
  pressed_ = {};
  pointerLeft.emit();
}

Stage::Chain Stage::moveTo(Point position) {
  pointer_ = position;
  Chain chain;
  for (DisplayObject* link = &targetAt(position); link; link = link->parent()) {
    chain.emplace_back(link);
  }
  hover(chain);
  return chain;
}

void Stage::hover(const Chain& chain) {
  Chain before;
  // hovered_ already describes the new chain when the first listener below runs. Objects that have
  // gone since are skipped.
  for (const auto& hovered : std::exchange(hovered_, {})) {
    if (hovered) before.push_back(hovered.lock());
  }
  for (const auto& object : chain) hovered_.emplace_back(*object);

  const auto among = [](const Chain& objects, const Ref<DisplayObject>& object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
  };
  for (const auto& object : before) {
    if (!among(chain, object)) send(Type::RollOut, {object});
  }
  // Runs from the root inwards, so a parent hears RollOver before its child. Between two siblings,
  // the shared parent gets neither event.
  for (auto object = chain.rbegin(); object != chain.rend(); ++object) {
    if (!among(before, *object)) send(Type::RollOver, {*object});
  }
}

// The chain must not be empty. Every link receives the same event, with the first link's local
// position.
void Stage::send(Type type, const Chain& chain) {
  const PointerEvent event{type, chain.front(), pointer_, chain.front()->stageToLocal(pointer_)};
  for (const auto& object : chain) object->pointerEvents_.emit(event);
}

bool Stage::keyDown(Key key) {
  const DispatchScope scope;
  if (TextField* field = focus()) {
    if (key == Key::Backspace) field->eraseLast();
    if (key == Key::Enter) setFocus(nullptr);
  }
  KeyEvent event{key};
  keyPressed.emit(event);
  return event.defaultPrevented;
}

void Stage::textInput(std::string_view text) {
  const DispatchScope scope;
  if (TextField* field = focus()) field->type(text);
}

TextField* Stage::focus() const {
  auto* field = static_cast<TextField*>(focus_.get());
  return field && field->shown() ? field : nullptr;
}

void Stage::setFocus(TextField* field) {
  // Reads focus_ rather than focus(), so a field that is no longer shown is still told.
  if (auto* before = static_cast<TextField*>(focus_.get())) before->setFocused(false);
  focus_ = field;
  if (field) field->setFocused(true);
}

}  // namespace rt
