#pragma once

#include "runtime/core/Lifetime.h"
#include "runtime/display/Sprite.h"

class MyScroll;

// A scroller's depth meter: a knob that follows the content along a track, which the player can
// drag to scroll. The knob's origin is its centre.
class DepthManager {
 public:
  DepthManager(MyScroll& scroller, rt::Sprite& knob, rt::DisplayObject& track);

  void addUpDownBtn(rt::DisplayObject& up, rt::DisplayObject& down);
  void _scrollUp();
  void _scrollDown();
  // Shows a scroll fraction: 1 is the top of the track.
  void synchroDepth(double percents);
  // Unregisters the track and the buttons. The meter is not used afterwards.
  void _remove();

 private:
  void _barMove(const rt::PointerEvent& event);
  void scrollBy(double share);

  MyScroll& myMonitor;
  rt::Ref<rt::Sprite> myBar;
  rt::Ref<rt::DisplayObject> depthEventArea;
  rt::Ref<rt::DisplayObject> myUEbtn;
  rt::Ref<rt::DisplayObject> mySHITAbtn;
  // The knob's range, which is empty on a track no longer than the knob.
  double MIN_Y = 0;
  double MAX_Y = 0;
  double DISTANCE = 0;
  double memento = 0;  // The fraction last shown.
  rt::Lifetime lifetime;
};
