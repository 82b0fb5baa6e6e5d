#pragma once

#include "framework/IFScene.h"
#include "runtime/display/MovieClip.h"
#include "runtime/system/FrameListener.h"

class Main;

// The part of the scene contract that every screen fulfils alike. A screen adds `_start`, which
// starts `frameStep`, and `play_loop`.
class BaseScene : public rt::MovieClip, public IFScene {
 public:
  void _remove() override;
  // Disposes of every child. A screen first tears down the parts that have a `_remove`.
  void _delete() override;
  void _taiki() override;
  void _fukki() override { frameStep.start(); }
  void _chudan() override { frameStep.stop(); }
  void _active() override;

 protected:
  static constexpr double PRESS_SCALE = 0.9;

  BaseScene();

  Main* const main;
  rt::FrameListener frameStep{[this] { play_loop(); }};
};
