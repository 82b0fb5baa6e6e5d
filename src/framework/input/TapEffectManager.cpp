/*
 * Shows an effect at the last tap of a frame, out of a fixed pool that is made up front and added
 * to Main. A click only stores its stage position. The frame listener then runs play_loop(), which
 * takes that position, steps every effect and starts an idle one.
 */
#include "framework/input/TapEffectManager.h"

#include <algorithm>
#include <utility>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/SceneController.h"
#include "framework/input/EffectMC.h"

namespace {

bool screenIsCovered() {
  const Main& main = *Main::getInstance();
  const AdManager& ads = *main.adManager;
  return main.sceneController->loading->isShown() || ads.isShownInterAdMC() ||
         ads.isShownJishaZengamen() || ads.isShownJishaWall() || ads.isPlayingVideoAd();
}

}  // namespace

TapEffectManager::TapEffectManager(bool enable) {
  for (auto& effect : effects) {
    effect = rt::make<EffectMC>();
    effect->stopAnim();
    Main::getInstance()->addChild(effect);
  }
  if (enable) effectEnable();
}

TapEffectManager::~TapEffectManager() {
  for (const auto& effect : effects) effect->removeFromParent();
}

void TapEffectManager::effectEnable() {
  _isEffectEnabled = true;
  loop.start();
  clickListener = Main::getInstance()->onPointer(
      rt::PointerEvent::Type::Click,
      [this](const rt::PointerEvent& event) { tapPos = event.stage; });
}

void TapEffectManager::effectDisable() {
  _isEffectEnabled = false;
  loop.stop();
  clickListener.disconnect();
  effectAllStop();
}

void TapEffectManager::effectAllStop() {
  for (const auto& effect : effects) effect->stopAnim();
}

void TapEffectManager::play_loop() {
  // Taken before the cover check, so a tap on a covered screen is used up and starts nothing once
  // the cover has gone.
  const std::optional<rt::Point> tap = std::exchange(tapPos, std::nullopt);
  for (const auto& effect : effects) effect->playLoop();
  if (!tap || screenIsCovered()) return;

  const auto idle = std::ranges::find_if(effects, [](const auto& each) { return !each->isDisp(); });
  // While all 30 effects are showing, a further tap gets none.
  if (idle != effects.end()) (*idle)->startAnim(tap->x, tap->y);
}
