/*
 * Runs an interstitial that waits hidden at the bottom of main's children until show() brings it
 * up and close() puts it back. show() mutes the game, hides the other advertisements and places
 * the rectangle on the placeholder from setup(), which therefore has to run first. The idle count
 * leads to the same path: stepHouchi() calls show() itself once the count reaches its limit, and
 * touches set it back to zero.
 */
#include "ads/BaseInterAdMC.h"

#include <fmt/core.h>

#include <utility>

#include "ads/AdManager.h"
#include "ads/InterAdType.h"
#include "app/Main.h"
#include "framework/sound/MySoundManager.h"
#include "framework/sound/SoundMaster.h"
#include "util/Log.h"

namespace {

using Pointer = rt::PointerEvent::Type;

void logInfo(std::string_view text) { Log::logInfo("BaseInterAdMC", text); }

}  // namespace

BaseInterAdMC::BaseInterAdMC() : main(*Main::getInstance()) {
  hide();
  gotoAndStop(1);
}

void BaseInterAdMC::setup(rt::DisplayObject& adDummy, rt::MovieClip& closeButton,
                          int defaultHouchiSec) {
  houchiFrameLimit = defaultHouchiSec * main.fps;
  this->adDummy = &adDummy;
  closeListener = closeButton.onPointer(Pointer::Up, [this](const auto&) { onCloseButton(); });
  main.addChildAt(*this, 0);
}

bool BaseInterAdMC::isReadyAd() const { return main.adManager->isReadyInterAdRectan(); }

void BaseInterAdMC::show(std::string_view interAdType) {
  // A call while already shown only mutes again, so the start callback runs once per opening.
  if (std::exchange(_isShown, true)) return mute();

  AdManager& ads = *main.adManager;
  ads.callInterAdStartCallback(false, interAdType);
  changeDispType(interAdType);
  ads.closeJishaWall();
  ads.closeJishaZengamen();
  mute();
  ads.hideAllAds();
  ads.showInterAdRectan(adDummy);
  setVisible(true);
  keepTop();
}

void BaseInterAdMC::close() {
  if (!std::exchange(_isShown, false)) return;
  hide();
  main.addChildAt(*this, 0);
  if (main.soundMaster) main.soundMaster->sm->unMute(true);

  AdManager& ads = *main.adManager;
  ads.closeInterAdRectan();
  ads.unHideAllAds();
  ads.callInterAdEndCallback();
  ads.interAdClosedCallback();
  ads.resetInterAdCondition();
}

void BaseInterAdMC::mute() {
  if (main.soundMaster) main.soundMaster->sm->mute(true);
}

void BaseInterAdMC::setHouchi(bool on, int sec) {
  _isEnabledHouchi = on;
  resetHouchiTime();
  // The default of -1 keeps the present limit. At 30 frames a second, 60 seconds make a limit of
  // 1800 steps.
  if (sec != -1) {
    houchiFrameLimit = sec * main.fps;
    logInfo(fmt::format("放置判定時間を変更します。新しい秒数は {} 秒です。", sec));
  }

  touchListeners.clear();
  if (!on || main.adManager->isSinsaMode() || main.adManager->isNoAdMode()) {
    logInfo("放置時チェックを OFF にしました。");
    houchiLoop.stop();
    return;
  }
  logInfo("放置時チェックを ON にしました。");
  for (const Pointer touch : {Pointer::Click, Pointer::Move}) {
    touchListeners.push_back(main.onPointer(touch, [this](const auto&) { resetHouchiTime(); }));
  }
  houchiLoop.start();
}

void BaseInterAdMC::stepHouchi() {
  // These conditions pause the count without clearing it, so it goes on from where it stopped.
  if (_isShown || main.chudanFlg || !isReadyAd() || main.adManager->isShownJishaZengamen()) return;
  if (++houchiFrameCount < houchiFrameLimit) return;
  resetHouchiTime();
  show(InterAdType::HOUCHI);
}
