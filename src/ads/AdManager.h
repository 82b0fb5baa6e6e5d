#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/InterAdType.h"
#include "ads/VideoAdResult.h"
#include "framework/SceneClass.h"
#include "runtime/display/Bitmap.h"
#include "runtime/system/Timer.h"
#include "util/SystemBaseClass.h"

// The one object through which the game reaches advertising. No advertisement is ever ready.
class AdManager : public SystemBaseClass {
 public:
  // Told whether the interstitial is a video, and its InterAdType.
  using InterAdCallback = std::function<void(bool, std::optional<std::string_view>)>;
  // Told a VideoAdResult, exactly once.
  using VideoCallback = std::function<void(std::string_view)>;

  explicit AdManager(std::string_view lang = "ja", bool enableDebugLog = false,
                     IFLogger* logger = nullptr);

  void setup(std::optional<std::string> /*idfa*/, bool /*canRequestAds*/) {}
  void reset();

  bool isSinsaMode() const { return false; }
  bool sinsaCheck() const { return !isSinsaMode(); }
  bool isNoAdMode() const;

  void showFooter() { _isShownFooter = true; }
  void closeFooter() { _isShownFooter = false; }
  bool isShownFooter() const { return _isShownFooter; }
  void hideAllAds() {}
  void unHideAllAds() {}
  void closeAllAdsAndJisha() { closeFooter(); }

  void addSceneChangeCnt() { ++sceneChangeCount; }
  int getLastInterChangeCnt() const { return sceneChangeCount; }
  int getLastInterSec() const;
  int getLastRewardVideoSec() const;
  void resetInterAdCondition();

  void useInterAdMC(InterAdCallback /*start*/ = nullptr, InterAdCallback /*end*/ = nullptr) {}
  bool isReadyInterAdRectan() const { return false; }
  bool isShownInterAdMC() const { return false; }
  bool showInterAdMC(std::string_view /*interAdType*/ = InterAdType::ANY) { return false; }
  void closeInterAdMC() {}
  void keepTopInterAdMC() {}
  void callInterAdEndCallback() {}
  void setHouchiOn(bool on, int /*sec*/ = -1) { houchiOn = on; }
  bool getHouchiOn() const { return houchiOn; }
  void setChudanFukkiOn(bool on) { chudanFukkiOn = on; }
  bool getChudanFukkiOn() const { return chudanFukkiOn; }

  bool isReadyInterstitial() { return false; }
  bool isPlayingInterstitial() const { return false; }
  bool isPlayingVideoAd() const { return false; }
  void playInterstitial(std::string_view eventName, VideoCallback videoFinishedCallback,
                        std::string_view interAdType = InterAdType::ANY);
  void playRewardedAd(std::string_view eventName, VideoCallback videoFinishedCallback);

  void useJishaZengamen(double /*haikeiAlpha*/ = 0.6) {}
  void showJishaZengamen() { ++zengamenCnt; }
  void closeJishaZengamen() {}
  bool isShownJishaZengamen() const { return false; }
  void useJishaWall(rt::BitmapData::Ptr /*haikei*/, rt::BitmapData::Ptr /*closeButton*/,
                    rt::BitmapData::Ptr /*title*/) {}
  void showJishaWall() {}
  void closeJishaWall() {}
  bool isShownJishaWall() const { return false; }

  void setNetworkWatcher(bool isRegularNetworkCheck, SceneClass failedSceneClass,
                         int intervalSec = 180);
  bool isNetworkReachable() const { return true; }
  bool isRegularNetworkCheck() const { return regularNetworkCheck; }
  std::optional<SceneClass> failedSceneClass() const { return failedScene; }
  bool transitioningFailedScene() const { return false; }
  void openNetworkErrorPop(rt::Sprite& /*mc_scene*/, int /*x*/ = 0, int /*y*/ = 0) {}
  bool isOpenNetworkErrorPop() const { return false; }

  // The own full-screen pages started since the launch or the last reset().
  int zengamenCnt = 0;

 private:
  std::int64_t lastCMTime;
  std::int64_t lastRewardedVideoAdTime;
  int sceneChangeCount = 0;
  bool _isShownFooter = false;
  bool houchiOn = false;
  bool chudanFukkiOn = false;
  bool regularNetworkCheck = false;
  std::optional<SceneClass> failedScene;
  rt::Timer failureTimer;
};
