#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"

class DepthManager;
class DummySprite;

// Scrolls a container vertically under the finger, inside the window that its mask gives it. After
// a release the content glides on, and springs back from beyond either end.
//
// A scroll fraction of 1 shows the start of the content and 0 its end.
class MyScroll {
 public:
  explicit MyScroll(rt::Sprite& container);
  ~MyScroll();
  MyScroll(const MyScroll&) = delete;
  MyScroll& operator=(const MyScroll&) = delete;

  // Measures the content and the window again. Call it after changing the content.
  void checkMySize();
  // Scrolls to a fraction, which may lie outside 0..1.
  void OrderDepth(double percents);
  // Within 0..1. Content that fits its window is at its start.
  double getNowPercent() const;
  bool canScroll() const { return MAX_Y > MIN_Y; }

  // Keeps a knob in step on a track that the player can drag. Step buttons count only as a pair.
  void toUseDepthMeter(rt::Sprite& _sign, rt::DisplayObject& depthEventArea,
                       rt::DisplayObject* depthUe = nullptr,
                       rt::DisplayObject* depthShita = nullptr);
  void toEjectDepthMeter();
  // Lets a drag on another object scroll the content too.
  void addRegistHandler(rt::DisplayObject& handle);

  // These switch play_loop() alone: a stopped scroller still follows a drag.
  void _start() { startFlg = true; }
  void _stop() { startFlg = false; }
  void play_loop();

  bool isMoving() const;
  void movementReset();
  // Lets go of the container for good.
  void _remove();

  double MIN_HIT_SIZE = 0;  // The least height of the touch area.
  bool isMinimum = false;   // Whether the content is lower than that.
  // The place and the time of the last press.
  double mX = 0;
  double mY = 0;
  std::int64_t down = 0;
  std::int64_t downT = 0;

 private:
  enum class Press { Released, Pressed, Dragging };
  enum class SpringBack { None, ToMin, ToMax };

  void listenForDrags(rt::DisplayObject& object);
  void listenForEnd(rt::DisplayObject& object);
  void _tapDown(const rt::PointerEvent& event);
  void _move(const rt::PointerEvent& event);
  void _noTouch() { mouseDownFlg = Press::Released; }
  void _mouseLeave() { _noTouch(); }

  void startSpringBack();
  void glide();
  void _visibleCheck();
  void showDepth();
  void removeTouchArea();
  // Not limited to 0..1. Only for content that can scroll.
  double fraction() const;

  rt::Ref<rt::Sprite> TargetContainer;
  rt::Ref<DummySprite> tgHitArea;
  std::unique_ptr<DepthManager> depthManager;
  std::vector<rt::WeakRef<rt::MovieClip>> containsMcs;
  std::vector<rt::WeakRef<rt::DisplayObject>> handlers;
  std::vector<rt::Connection> listeners;

  bool startFlg = false;
  Press mouseDownFlg = Press::Released;
  SpringBack zeroFlg = SpringBack::None;
  double click_Y = 0;        // Where the finger pressed, or last dragged to.
  double movementY = 0;      // How far the finger moved up in its last step.
  double loopMovementY = 0;  // Pixels a frame, after the release.
  double MIN_Y = 0;
  double MAX_Y = 0;
  double VIEW_AREA_MIN_Y = 0;
  double VIEW_AREA_MAX_Y = 0;
  double TargetMementoY = 0;  // The container's position when its children were last culled.
};
