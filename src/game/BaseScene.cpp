/*
 * Stops a screen's frameStep before its listeners, ads, clips or children are taken away, so that
 * play_loop does not run on a screen half torn down.
 */
#include "game/BaseScene.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/McUtil.h"
#include "framework/input/ButtonManager.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"

BaseScene::BaseScene() : main(Main::getInstance()) {}

void BaseScene::_remove() {
  frameStep.stop();
  main->myClickManager->removeEventListenerAll(*this);
  main->buttonManager->removeEventListenerAll();
  main->adManager->closeAllAdsAndJisha();
  McUtil::stopAllClips(*this);
}

void BaseScene::_delete() {
  frameStep.stop();
  main->mcInBmpDisposer->deleteDisplayObject(*this, /*removeFromParent=*/false);
}

void BaseScene::_taiki() {
  frameStep.stop();
  main->adManager->closeAllAdsAndJisha();
  main->soundMaster->stopBGM();
}

void BaseScene::_active() {
  // Stops first, so that start() meets a stopped listener even if `_start` has set it going
  // already.
  frameStep.stop();
  frameStep.start();
}
