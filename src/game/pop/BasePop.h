#pragma once

#include <functional>

#include "runtime/display/MovieClip.h"

class Main;

// A popup whose own timeline opens and closes it: it rests on frame 1, plays from "POP_OPEN" to its
// open frame, and from "POP_CLOSE" to its last frame, where it hides itself. Its owner adds it to
// the tree, calls `play_loop` every frame and `_remove` at teardown.
//
// The base does all that a standard popup needs, so one with a button of its own is:
//
//     LineAtPop::LineAtPop() {
//       addCloseButton();
//       addButton(child("_dialogMC._friendAddBtn"), BUTTON_FRIEND_ADD);
//     }
//     void LineAtPop::onButton(int) { SysUtil::openLineFriend(); }
class BasePop : public rt::MovieClip {
 public:
  virtual void popOpen() { openCommon(); }
  // Takes the latched button while open, and passes it to `closeProsess` or `onButton`.
  virtual void play_loop();
  // Starts the closing animation, unless the timeline is playing.
  void closeCommon();
  // Starts the closing animation whatever the timeline is doing.
  void dogaCloseCommon();
  // Closes at once: stops, hides, parks off the stage and runs the end callback.
  virtual void frameEnd();
  // Drops the pointer registrations inside the popup and disposes of everything in it.
  virtual void _remove();

  // Above 0 from the request to open until the closing animation has ended.
  int getIsStat() const { return stat; }
  bool isOpen() const { return stat != STAT_CLOSED; }

  void setCallBackFunction(std::function<void()> onEnd) { callBackFunction = std::move(onEnd); }
  void delateCallBackFunction() { callBackFunction = nullptr; }

 protected:
  // A popup with states or buttons of its own numbers them from 1.
  static constexpr int STAT_CLOSED = 0;
  static constexpr int STAT_OPEN = 1;
  static constexpr int BUTTON_NONE = 0;
  static constexpr int BUTTON_CLOSE = 100;
  static constexpr double PRESS_SCALE = 0.9;

  // Scripts the timeline, finds `_dialogMC` and `_haikeiMC`, and makes `_sitaziMC` deaf.
  explicit BasePop(int openFrame = 10);

  // Both do nothing while the popup is open. The second skips the animation.
  void openCommon();
  void openAtOnce();

  // Makes a push button that latches `code` for the next step.
  void addButton(rt::MovieClip& button, int code, double scale = PRESS_SCALE);
  // The standard one: `_dialogMC._closeBtn`, `onClose`.
  void addCloseButton();
  void addCloseButton(rt::MovieClip& button, rt::PointerListener handler,
                      double scale = PRESS_SCALE);
  void onClose() { buttonFlg = BUTTON_CLOSE; }
  int takeButton() { return std::exchange(buttonFlg, BUTTON_NONE); }

  // One of the popup's own buttons was pressed. The timeline may still be playing.
  virtual void onButton(int /*code*/) {}
  // The close button was pressed while the timeline stood still.
  virtual void closeProsess() { closeCommon(); }

  Main* const main;
  const int saHeight;  // How far the screen reaches above and below the stage.
  int stat = STAT_CLOSED;
  int buttonFlg = BUTTON_NONE;
  int delayCnt = 0;
  // Each is null where the popup has none.
  rt::MovieClip* dialogMC = nullptr;
  rt::MovieClip* haikeiMC = nullptr;
  rt::MovieClip* closeBtn = nullptr;

 private:
  void showOpen();

  std::function<void()> callBackFunction;
};
