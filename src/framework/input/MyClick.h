#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/system/FrameListener.h"

class PointerCallQueue;

// What MyClickManager knows of one display object: its callbacks, its press and its keys. The
// registrations are described there.
class MyClick {
 public:
  MyClick(rt::DisplayObject& object, PointerCallQueue& calls);

  // Null once the object is gone.
  rt::DisplayObject* object() const { return obj.get(); }

  // Serves the click, down and down-up registrations: either callback may be empty.
  void setPress(rt::PointerListener onDown, rt::PointerListener onClick);
  void setUp(rt::PointerListener onUp);
  void setMove(rt::PointerListener onMove);
  void setOut(rt::PointerListener onOut);
  void setOver(rt::PointerListener onOver);
  // The object must be a clip.
  void showPressByFrame() { registered.downFrameNextFlg = true; }
  // Forgets every registration. The keys, the lightness, the enabled flag and the press stay.
  void clear();

  void setDefaultMeido(double lightness);
  bool pressed() const { return down_flg; }
  bool underPointer() const;
  bool cancelPress();
  void stopMoveCheck() { moveCheck.stop(); }

  double meido = 0;  // The lightness while pressed.
  bool clickFlg = true;
  int key = 0;
  int key_sub = 0;

 private:
  struct Registrations {
    rt::PointerListener onDown;
    rt::PointerListener onRelease;  // The click or the up callback.
    rt::PointerListener onMove;
    rt::PointerListener onOut;
    rt::PointerListener onOver;
    bool downFrameNextFlg = false;

    rt::Connection press;
    rt::Connection pressRelease;
    rt::Connection anyRelease;
    rt::Connection rollOut;
    rt::Connection rollOver;
  };
  using Handler = void (MyClick::*)(const rt::PointerEvent&);

  void attach(rt::Connection& connection, rt::PointerEvent::Type type, Handler handler);
  void attachPressPath();
  void attachRollOut();

  void handlePress(const rt::PointerEvent& event);
  void handlePressRelease(const rt::PointerEvent& event);
  void handleAnyRelease(const rt::PointerEvent& event);
  void handleRollOut(const rt::PointerEvent& event);
  void handleRollOver(const rt::PointerEvent& event);
  void checkMove();

  void schedule(const rt::PointerListener& callback, const rt::PointerEvent& event);
  void applyMeido(double lightness);
  // A frame script may unregister the object, so nothing may follow this in a handler.
  void showPressState();

  rt::WeakRef<rt::DisplayObject> obj;
  PointerCallQueue& calls;
  Registrations registered;
  bool down_flg = false;
  double defMeido = 0;
  bool meido_change_ng;

  rt::FrameListener moveCheck{[this] { checkMove(); }};
  rt::WeakRef<rt::DisplayObject> pressTarget;
  rt::Point pressPixel;
};
