#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Sprite.h"

// Turns clips into push buttons. A press shrinks the button while its touch area keeps its size;
// the release runs the action and then plays the button's sound. A press within 100 ms of the
// registration, or of the last accepted press, is ignored together with its release.
class ButtonManager {
 public:
  static constexpr int NO_KEY = 99999;

  // The touch area is a rectangle of the button's size, centred on its origin.
  void addEventListenerDownUp(rt::Sprite& button, rt::PointerListener action, double pressScale = 1,
                              int key = NO_KEY);
  // The origin is the middle of the touch area's bottom edge.
  void addEventListenerDownStandard(rt::Sprite& button, rt::PointerListener action,
                                    double pressScale = 1, int key = NO_KEY);
  // The origin is the middle of the touch area's top edge.
  void addEventListenerUpStandard(rt::Sprite& button, rt::PointerListener action,
                                  double pressScale = 1, int key = NO_KEY);

  // "" makes the button silent, and no name gives it the standard sound.
  void changeSoundEfect(const rt::Sprite& button, std::optional<std::string_view> sound = {});
  // The sound of buttons registered from now on.
  void setStandardSeStr(std::string_view sound) { standardSeStr = sound; }
  // How many milliseconds the button's last completed press took.
  std::int64_t getTimeSa(const rt::Sprite& button) const;

  void removeEventListenerSingle(const rt::Sprite& button);
  void removeEventListenerAll();

 private:
  struct Button {
    rt::WeakRef<rt::Sprite> buttonMC;
    rt::WeakRef<rt::Sprite> hitAreaMC;
    rt::PointerListener function;
    double effectScale = 1;
    double stdScaleX = 1;
    double stdScaleY = 1;
    std::string sound;
    std::int64_t downTime = 0;
    std::int64_t downTimeSa = 0;
    std::int64_t oldTapTime = 0;
    bool oldTapChancelFlg = false;

    // Null once the button is gone.
    rt::Sprite* clip() const { return buttonMC.get(); }
    // Scales the button while its touch area keeps its size on the screen.
    void showAt(double factor) const;
  };

  // `shareAbove` is how much of the touch area lies above the button's origin.
  void add(rt::Sprite& button, rt::PointerListener action, double pressScale, int key,
           double shareAbove);
  Button* find(const rt::Sprite& button);
  // Drops the entries of buttons that are gone as well.
  void forget(const rt::Sprite& button);
  void press(rt::Sprite& button);
  void release(rt::Sprite& button, rt::PointerEvent event);
  // Puts the button back to its size. Null unless an accepted press has just ended.
  Button* endPress(const rt::Sprite& button);

  std::vector<Button> buttons;
  std::string standardSeStr = "SE_BUTTON";
};
