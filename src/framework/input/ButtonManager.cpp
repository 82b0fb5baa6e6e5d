/*
 * Registers sprites as buttons with the click manager and keeps an entry for each with its action,
 * sound, scale and times. add() gives the button a touch area and three handlers, for press,
 * release and roll-out. These look the entry up again on each event, so an event for a forgotten
 * button does nothing. Release and roll-out both go through endPress(), which restores the size
 * and tells whether the press had been accepted.
 */
#include "framework/input/ButtonManager.h"

#include <algorithm>
#include <utility>

#include "app/Main.h"
#include "framework/display/Tutility.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"
#include "runtime/display/Bitmap.h"
#include "runtime/system/Clock.h"

namespace {

constexpr std::int64_t TAP_GUARD_MS = 100;

MyClickManager& clicks() { return *Main::getInstance()->myClickManager; }

rt::Sprite& addTouchArea(rt::Sprite& button, double shareAbove) {
  // Measured before the area is added, so that the area can't affect its own size.
  const double width = button.width();
  const double height = button.height();
  const auto area = rt::make<rt::Sprite>();
  auto& bitmap =
      area->addChild(rt::make<rt::Bitmap>(rt::BitmapData::fromLibrary("hitAreaDummyBmp")));
  bitmap.setWidth(width);
  bitmap.setHeight(height);
  // For a button of 80 by 40 the corner lies at (-40, -20) with a share of 0.5, at (-40, -40) with
  // 1 and at (-40, 0) with 0.
  bitmap.setPosition({-width / 2, -height * shareAbove});
  Tutility::toEnabled(*area, false);
  // With the children switched off, a hit on the touch area counts as a hit on the button itself.
  button.setPointerChildren(false);
  return button.addChild(area);
}

}  // namespace

void ButtonManager::addEventListenerDownUp(rt::Sprite& button, rt::PointerListener action,
                                           double pressScale, int key) {
  add(button, std::move(action), pressScale, key, 0.5);
}

void ButtonManager::addEventListenerDownStandard(rt::Sprite& button, rt::PointerListener action,
                                                 double pressScale, int key) {
  add(button, std::move(action), pressScale, key, 1);
}

void ButtonManager::addEventListenerUpStandard(rt::Sprite& button, rt::PointerListener action,
                                               double pressScale, int key) {
  add(button, std::move(action), pressScale, key, 0);
}

void ButtonManager::changeSoundEfect(const rt::Sprite& button,
                                     std::optional<std::string_view> sound) {
  // Without a name the button takes the standard sound of this moment; a later setStandardSeStr()
  // doesn't reach it.
  if (Button* entry = find(button)) entry->sound = sound.value_or(standardSeStr);
}

std::int64_t ButtonManager::getTimeSa(const rt::Sprite& button) const {
  // An unknown button gives 0, and so does one whose accepted press is still held or was ended by
  // a roll-out.
  const auto entry = std::ranges::find(buttons, &button, &Button::clip);
  return entry == buttons.end() ? 0 : entry->downTimeSa;
}

void ButtonManager::removeEventListenerSingle(const rt::Sprite& button) {
  // Click listeners of a sprite that isn't registered here belong to someone else and stay.
  if (!find(button)) return;
  forget(button);
  clicks().removeEventListenerAll(button);
}

void ButtonManager::removeEventListenerAll() {
  // The list is emptied before the loop, so nothing that happens during the removals can change
  // what is being iterated.
  for (const Button& entry : std::exchange(buttons, {})) {
    if (entry.clip()) clicks().removeEventListenerAll(*entry.clip());
  }
}

void ButtonManager::add(rt::Sprite& button, rt::PointerListener action, double pressScale, int key,
                        double shareAbove) {
  // A button has one entry at most, so registering it again replaces its action, sound and scale.
  forget(button);
  buttons.push_back({.buttonMC = button,
                     .hitAreaMC = addTouchArea(button, shareAbove),
                     .function = std::move(action),
                     .effectScale = pressScale,
                     .stdScaleX = button.scaleX(),
                     .stdScaleY = button.scaleY(),
                     .sound = standardSeStr,
                     .oldTapTime = rt::milliseconds()});

  // The handlers name the button themselves: the event's target is one of its children once the
  // owner has switched those on again, as Tutility::toEnabled does.
  clicks().addEventListenerDownUp(
      button, [this, &button](const rt::PointerEvent&) { press(button); },
      [this, &button](const rt::PointerEvent& event) { release(button, event); });
  // Leaving the button restores its size but runs no action and plays no sound.
  clicks().addEventListenerOut(button,
                               [this, &button](const rt::PointerEvent&) { endPress(button); });
  if (key != NO_KEY) clicks().setKey(button, key);
}

ButtonManager::Button* ButtonManager::find(const rt::Sprite& button) {
  const auto entry = std::ranges::find(buttons, &button, &Button::clip);
  return entry == buttons.end() ? nullptr : &*entry;
}

void ButtonManager::forget(const rt::Sprite& button) {
  // An expired entry can't match a button any more, so it is cleared out along the way.
  std::erase_if(buttons,
                [&](const Button& entry) { return !entry.clip() || entry.clip() == &button; });
}

void ButtonManager::press(rt::Sprite& button) {
  Button* entry = find(button);
  if (!entry) return;
  const std::int64_t now = rt::milliseconds();
  // After a registration at 1000 ms, a press at 1060 is refused and one at 1100 is accepted. A
  // refused press leaves oldTapTime alone, so quick tapping doesn't extend the wait.
  entry->oldTapChancelFlg = now - entry->oldTapTime < TAP_GUARD_MS;
  if (entry->oldTapChancelFlg) return;

  entry->showAt(entry->effectScale);
  entry->downTime = entry->oldTapTime = now;
  entry->downTimeSa = 0;
}

void ButtonManager::release(rt::Sprite& button, rt::PointerEvent event) {
  Button* entry = endPress(button);
  if (!entry) return;
  // Stored before the action runs, so that the action can already read it through getTimeSa().
  entry->downTimeSa = rt::milliseconds() - entry->downTime;
  if (event.target != &button) {
    // The action is to see the button as the target, so the local point must be converted to the
    // button's coordinates too.
    event.target = button;
    event.local = button.stageToLocal(event.stage);
  }

  // The action may release this very button, which is then silent, or register others.
  if (const rt::PointerListener action = entry->function) action(event);
  if (const Button* survivor = find(button)) {
    Main::getInstance()->soundMaster->playSE(survivor->sound);
  }
}

ButtonManager::Button* ButtonManager::endPress(const rt::Sprite& button) {
  Button* entry = find(button);
  // Reading the flag also clears it, so a refused press swallows just the one release or roll-out
  // that follows.
  if (!entry || std::exchange(entry->oldTapChancelFlg, false)) return nullptr;
  entry->showAt(1);
  return entry;
}

void ButtonManager::Button::showAt(double factor) const {
  // At a factor of 0.8 the area grows to 1.25, and 0.8 * 1.25 = 1 keeps its size. The factor must
  // not be 0.
  if (rt::Sprite* area = hitAreaMC.get()) area->setScale(1 / factor);
  // Scaled from the size at registration, not the current one, so repeated presses don't add up.
  clip()->setScaleX(stdScaleX * factor);
  clip()->setScaleY(stdScaleY * factor);
}
