/*
 * Ties a knob on a track to a MyScroll, in both directions. A drag on the track or a press of a
 * button asks the scroller for a new fraction through OrderDepth(), and the scroller reports its
 * fraction back through synchroDepth(), which places the knob.
 */
#include "framework/scroll/DepthManager.h"

#include <algorithm>

#include "app/Main.h"
#include "framework/display/Tutility.h"
#include "framework/input/MyClickManager.h"
#include "framework/scroll/MyScroll.h"

namespace {

constexpr double BUTTON_STEP = 0.05;

MyClickManager& clicks() { return *Main::getInstance()->myClickManager; }

}  // namespace

DepthManager::DepthManager(MyScroll& scroller, rt::Sprite& knob, rt::DisplayObject& track)
    : myMonitor(scroller), myBar(knob), depthEventArea(track) {
  const rt::Rect bounds = track.matrix().map(track.localBounds());
  // A track from 100 to 500 with a knob 40 high gives 120, 480 and a DISTANCE of 360.
  MIN_Y = bounds.y + knob.height() / 2;
  MAX_Y = bounds.bottom() - knob.height() / 2;
  DISTANCE = MAX_Y - MIN_Y;

  Tutility::toEnabled(knob, false);
  clicks().addEventListenerMove(
      track, lifetime.guard([this](const rt::PointerEvent& event) { _barMove(event); }));
}

void DepthManager::addUpDownBtn(rt::DisplayObject& up, rt::DisplayObject& down) {
  myUEbtn = up;
  mySHITAbtn = down;
  clicks().addEventListener(up, lifetime.guard([this](const rt::PointerEvent&) { _scrollUp(); }));
  clicks().addEventListener(down,
                            lifetime.guard([this](const rt::PointerEvent&) { _scrollDown(); }));
  // This must follow the registration, which sets the common lightness.
  clicks().setDownMeido(up, 0);
  clicks().setDownMeido(down, 0);
}

void DepthManager::_scrollUp() { scrollBy(BUTTON_STEP); }

void DepthManager::_scrollDown() { scrollBy(-BUTTON_STEP); }

void DepthManager::synchroDepth(double percents) {
  if (percents == memento || DISTANCE <= 0) return;
  memento = percents;
  // The track runs against y: with a range of 120 to 480, a fraction of 0.75 puts the knob at 480
  // - 270 = 210.
  myBar->setY(std::clamp(MAX_Y - DISTANCE * percents, MIN_Y, MAX_Y));
}

void DepthManager::_remove() {
  // Unregistering does not call back clicks that are already queued, so the guard is revoked as
  // well.
  lifetime.revoke();
  for (rt::Ref<rt::DisplayObject>* control : {&myUEbtn, &mySHITAbtn, &depthEventArea}) {
    if (*control) clicks().removeEventListener(**control);
    control->reset();
  }
  myBar.reset();
}

void DepthManager::_barMove(const rt::PointerEvent& event) {
  const rt::Sprite* space = depthEventArea->parent();
  if (!space || DISTANCE <= 0 || !myMonitor.canScroll()) return;
  myBar->setY(std::clamp(space->stageToLocal(event.stage).y, MIN_Y, MAX_Y));
  myMonitor.OrderDepth((MAX_Y - myBar->y()) / DISTANCE);
}

void DepthManager::scrollBy(double share) {
  myMonitor.OrderDepth(std::clamp(myMonitor.getNowPercent() + share, 0.0, 1.0));
}
