#pragma once

// What the scene controller asks of a screen. A scene also derives from rt::MovieClip and has a
// constructor without arguments.
//
// A change can be overtaken by another, so `_remove` and `_delete` must be safe on a scene whose
// `_start` never ran.
class IFScene {
 public:
  // The curtain begins to open: register play_loop, build the content and start.
  virtual void _start() = 0;
  // The per-frame step. The scene registers it itself.
  virtual void play_loop() = 0;
  // A change away from the scene has begun: stop the step, the input and the clips.
  virtual void _remove() = 0;
  // The curtain has closed: tear the content down.
  virtual void _delete() = 0;
  // Another scene is added on top of this one, which waits on standby.
  virtual void _taiki() = 0;
  // Back from standby; called in place of `_start`.
  virtual void _fukki() = 0;
  // The app is suspended.
  virtual void _chudan() = 0;
  // The app has resumed.
  virtual void _active() = 0;

 protected:
  ~IFScene() = default;
};
