#pragma once

#include <functional>

#include "runtime/display/MovieClip.h"
#include "runtime/system/FrameListener.h"

// The protocol of the curtain that covers a scene change. The animation is the art's; this class
// only moves and reads the playhead. Operations are named from the scene's side: the scene fades
// *out* as the curtain closes, and *in* as it opens.
class BaseLoading : public rt::MovieClip {
 public:
  static constexpr int PARKED_FRAME = 1;
  static constexpr int CLOSING_FRAME = 2;
  static constexpr int CLOSED_FRAME = 10;
  static constexpr int HELD_FRAME = 11;
  static constexpr int OPEN_FRAME = 18;

  // The clip whose two frames are the loading face and the advertisement-coming face.
  void setup(rt::MovieClip& innerMc) { this->innerMc = &innerMc; }
  bool isShown() const { return parent() != nullptr; }

  void startFadeOut();
  bool isFadingOut() const { return currentFrame() < CLOSED_FRAME; }
  bool isFinishedFadeOut() const { return currentFrame() == CLOSED_FRAME; }
  void keepFadeOut() { gotoAndStop(HELD_FRAME); }

  // The callback runs once, when the curtain is next fully open.
  void startFadeIn(std::function<void()> callback = nullptr);
  bool isFadingIn() const { return currentFrame() > 12 && currentFrame() < 17; }
  bool isFinishedFadeIn() const { return currentFrame() == OPEN_FRAME; }

  void changeToLoading() { showFace(Face::Loading); }
  void changeToPreInter() { showFace(Face::AdComing); }
  void changeToShowInterNow() { showFace(Face::AdComing); }

 protected:
  void _startFadeOut() { openWatcher.start(); }
  void _startFadeIn(std::function<void()> callback);

 private:
  enum class Face { Loading = 1, AdComing = 2 };

  void showFace(Face face);
  void watchForOpen();

  rt::MovieClip* innerMc = nullptr;
  std::function<void()> fadeInFinishedCallback;
  rt::FrameListener openWatcher{[this] { watchForOpen(); }};
};
