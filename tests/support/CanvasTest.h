#pragma once

#include <gmock/gmock.h>

#include "framework/input/MyClickManager.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "support/GameTest.h"

// The running game behind a blank screen, on which a test lays out objects of its own.
class CanvasTest : public GameTest {
 protected:
  void SetUp() override {
    canvas = &block(launch(), {0, 0, Main::stageWidth, Main::stageHeight});
    game().takeSounds();
  }

  // A new child that is filled over `area` of its own coordinates.
  static rt::MovieClip& block(rt::Sprite& parent, rt::Rect area, rt::Point position = {}) {
    auto& clip = parent.addChild(rt::make<rt::MovieClip>(rt::MovieClip::WithoutArt{}));
    clip.graphics().beginFill(0xFF8000);
    clip.graphics().drawRect(area);
    clip.graphics().endFill();
    clip.setPosition(position);
    return clip;
  }
  // A new child that plays a timeline of several frames.
  static rt::MovieClip& animation(rt::Sprite& parent) {
    return parent.addChild(rt::makeClip("EffectMC"));
  }

  rt::Stage& stage() { return game().stage(); }
  MyClickManager& clicks() { return *main().myClickManager; }
  // Lets the callbacks of the last pointer events run.
  void deliver() { host().advance(1); }
  void tap(rt::Point at) {
    stage().pointerDown(at);
    stage().pointerUp(at);
    deliver();
  }

  rt::Sprite* canvas = nullptr;
};
