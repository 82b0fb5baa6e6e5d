#include "ads/AdManager.h"

#include <utility>

#include "runtime/system/Clock.h"
#include "save/SaveValue.h"

AdManager::AdManager(std::string_view /*lang*/, bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("AdManager", enableDebugLog, logger),
      lastCMTime(rt::milliseconds() / 1000),
      lastRewardedVideoAdTime(rt::milliseconds()) {}

void AdManager::reset() {
  zengamenCnt = 0;
  resetInterAdCondition();
}

bool AdManager::isNoAdMode() const { return getFromDB("System.NoAds", false).toBool(); }

int AdManager::getLastInterSec() const {
  return static_cast<int>(rt::milliseconds() / 1000 - lastCMTime);
}

int AdManager::getLastRewardVideoSec() const {
  return static_cast<int>((rt::milliseconds() - lastRewardedVideoAdTime) / 1000);
}

void AdManager::resetInterAdCondition() {
  sceneChangeCount = 0;
  lastCMTime = rt::milliseconds() / 1000;
  logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
}

void AdManager::playInterstitial(std::string_view /*eventName*/,
                                 VideoCallback videoFinishedCallback,
                                 std::string_view /*interAdType*/) {
  videoFinishedCallback(VideoAdResult::FAILED);
}

void AdManager::playRewardedAd(std::string_view /*eventName*/,
                               VideoCallback videoFinishedCallback) {
  failureTimer.start(1, [done = std::move(videoFinishedCallback)] { done(VideoAdResult::FAILED); });
}

void AdManager::setNetworkWatcher(bool isRegularNetworkCheck, SceneClass failedSceneClass,
                                  int /*intervalSec*/) {
  regularNetworkCheck = isRegularNetworkCheck;
  failedScene = failedSceneClass;
}
