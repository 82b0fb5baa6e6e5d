#pragma once

#include <string_view>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/system/FrameListener.h"

class Main;

// A static interstitial: a frame round the medium rectangle, with a close button. It waits hidden
// beneath the game, and also keeps the idle count and the resume switch.
class BaseInterAdMC : public rt::MovieClip {
 public:
  BaseInterAdMC();

  // The placeholder's origin is its top left corner.
  void setup(rt::DisplayObject& adDummy, rt::MovieClip& closeButton, int defaultHouchiSec = 60);

  bool isShown() const { return _isShown; }
  bool isReadyAd() const;
  // The game is muted from here to the close.
  void show(std::string_view interAdType);
  void close();
  void keepTop() { raiseToTop(); }

  // The switch is kept even in a mode that lets no idle advertisement come.
  bool isEnabledHouchi() const { return _isEnabledHouchi; }
  void setHouchi(bool on, int sec = -1);
  void resetHouchiTime() { houchiFrameCount = 0; }
  bool isEnabledChudanFukki() const { return _isEnabledChudanFukki; }
  void setChudanFukki(bool on) { _isEnabledChudanFukki = on; }

 protected:
  // Picks the frame for that InterAdType.
  virtual void changeDispType(std::string_view /*interAdType*/) {}
  virtual void onCloseButton() { close(); }

 private:
  void mute();
  void stepHouchi();

  Main& main;
  rt::DisplayObject* adDummy = nullptr;
  rt::Connection closeListener;
  bool _isShown = false;
  bool _isEnabledHouchi = false;
  bool _isEnabledChudanFukki = false;
  int houchiFrameCount = 0;
  int houchiFrameLimit = 0;
  rt::FrameListener houchiLoop{[this] { stepHouchi(); }};
  std::vector<rt::Connection> touchListeners;
};
