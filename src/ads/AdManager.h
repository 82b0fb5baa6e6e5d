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
#include "runtime/system/FrameListener.h"
#include "runtime/system/Timer.h"
#include "util/SystemBaseClass.h"

class ApiHelper;
class Appjisha;
class AppLovinMax;
class BaseVideoLoading;
class DefaultNetworkErrorPop;
class INetworkWatcher;
class InterAdMC;
class Zengamen;

// The one object through which the game reaches advertising. It decides whether anything may be
// shown, and remembers what the screen wants so that it can be hidden and put back. When to ask is
// the callers' policy. See docs/advertising.md.
class AdManager final : public SystemBaseClass {
 public:
  // Told whether the interstitial is a video, and its InterAdType.
  using InterAdCallback = std::function<void(bool, std::optional<std::string_view>)>;
  // Told a VideoAdResult, exactly once and perhaps at once. The facade outlives every screen, so a
  // screen guards the callback with its Lifetime.
  using VideoCallback = std::function<void(std::string_view)>;
  using LoadCallback = std::function<void(bool success)>;

  explicit AdManager(std::string_view lang = "ja", bool enableDebugLog = false,
                     IFLogger* logger = nullptr);
  ~AdManager() override;

  // Called at each completion of the opt-in sequence.
  void setup(std::optional<std::string> idfa, bool canRequestAds);
  const std::optional<std::string>& IDFA() const { return idfa; }
  void onActivate() override;
  void onDeactivate() override;
  // For a restart at the title.
  void reset();

  // ---- Modes. Neither of the first two blocks rewarded video or the maker's own pages.

  // This version is being reviewed by the store.
  bool isSinsaMode() const { return _isSinsaMode; }
  bool sinsaCheck() const { return !_isSinsaMode; }
  bool isNoAdMode() const;
  void enableNoAdsMode();
  void disableNoAdsMode();
  // Every play finishes at once.
  void enableVideoAdSkipMode(bool enable = true) { _isVideoAdSkipMode = enable; }
  bool isVideoAdSkipMode() const { return _isVideoAdSkipMode; }
  // Nothing can be shown.
  void enableAdFailureMode(bool enable = true);
  bool isAdFailureMode() const { return _isAdFailureMode; }
  void enableDebugMode(bool enable = true);

  // ---- The one banner, at the bottom or at the top. "Shown" is what the screen wants.

  bool shouldLoadFooter() const { return allowsAds(); }
  bool isReadyFooter() const;
  bool isReadyHeader() const { return isReadyFooter(); }
  bool isShownFooter() const { return _isShownFooter; }
  bool isShownHeader() const { return _isShownHeader; }
  void showFooter() { showBanner(Edge::Bottom); }
  void showHeader() { showBanner(Edge::Top); }
  void closeFooter();
  void closeHeader();

  // ---- The one medium rectangle, in a page or in the static interstitial.

  bool shouldLoadRectan() const { return allowsAds(); }
  bool isReadyRectan() const;
  bool isReadyInterAdRectan() const { return isReadyRectan(); }
  bool isShownRectan() const { return pageMRec.isShown; }
  // Over a placeholder whose origin is its top left corner; without one, where it was last.
  void showRectan(const rt::DisplayObject* targetObj = nullptr) { showMRec(pageMRec, targetObj); }
  void showInterAdRectan(const rt::DisplayObject* targetObj = nullptr) {
    showMRec(interAdMRec, targetObj);
  }
  void closeRectan() { closeMRec(pageMRec, interAdMRec); }
  void closeInterAdRectan() { closeMRec(interAdMRec, pageMRec); }

  // Hiding forgets nothing, so that unhiding can put it all back.
  void hideAllAds();
  void unHideAllAds();
  // Also cancels a wait for a rewarded video.
  void closeAllAdsAndJisha();

  // ---- What the scene-change policy measures.

  void addSceneChangeCnt() { ++sceneChangeCount; }
  int getLastInterChangeCnt() const { return sceneChangeCount; }
  int getLastInterSec() const;
  int getLastInterVideoSec() const;
  int getLastRewardVideoSec() const;
  void resetInterAdCondition();

  // ---- The static interstitial. Until useInterAdMC() these do nothing and answer false.

  void useInterAdMC(InterAdCallback interAdStartCallback = nullptr,
                    InterAdCallback interAdEndCallback = nullptr);
  void enableInterAdMC() { isEnableInterAd = true; }
  void disableInterAdMC() { isEnableInterAd = false; }
  bool isShownInterAdMC() const;
  // The caller tests isReadyInterAdRectan() first.
  bool showInterAdMC(std::string_view interAdType = InterAdType::ANY);
  void closeInterAdMC();
  void keepTopInterAdMC();
  // The idle advertisement. A `sec` other than -1 changes the idle time.
  void setHouchiOn(bool on, int sec = -1);
  bool getHouchiOn() const;
  // The resume advertisement.
  void setChudanFukkiOn(bool on);
  bool getChudanFukkiOn() const;
  void callInterAdStartCallback(bool isVideoAd, std::string_view interAdType);
  void callInterAdEndCallback();
  void interAdClosedCallback() {}

  // ---- Video. The app is suspended while one plays.

  bool shouldLoadInterstitial() const { return allowsAds(); }
  bool shouldLoadRewardedAd() const { return true; }
  // Finding nothing loaded, these start a load.
  bool isReadyInterstitial();
  bool isReadyRewardedAd();
  // All three hold while a video of either kind plays.
  bool isPlayingVideoAd() const;
  bool isPlayingInterstitial() const { return isPlayingVideoAd(); }
  bool isPlayingRewardedAd() const { return isPlayingVideoAd(); }
  // `eventName` tags the analytics event of a video that has been watched.
  void playInterstitial(std::string_view eventName, VideoCallback videoFinishedCallback,
                        std::string_view interAdType = InterAdType::ANY);
  // With none loaded it waits for one behind a popup.
  void playRewardedAd(std::string_view eventName, VideoCallback videoFinishedCallback);
  void setInterstitialLoadCallback(LoadCallback callback);
  void setRewardedAdLoadCallback(LoadCallback callback);
  void showVideoAdDebugger();
  void setVideoLoading(rt::Ref<BaseVideoLoading> videoLoading);

  // The counts reach the store with somebody else's next flush.
  int getInterstitialViewsCount() const;
  int getRewardedAdViewsCount() const;
  void resetInterstitialViewsCount();
  void resetRewardedAdViewsCount();

  // The adapter's side.
  void willPlayInterstitialCallback() { beforeVideo(); }
  void willPlayRewardedAdCallback() { beforeVideo(); }
  void finishedInterstitialCallback(std::string_view result);
  void finishedRewardedAdCallback(std::string_view result);
  void tapVideoAdCallback();

  // ---- The maker's own pages: the full-screen page and the app wall.

  void useJishaZengamen(double haikeiAlpha = 0.6);
  void showJishaZengamen();
  void closeJishaZengamen();
  bool isShownJishaZengamen() const;
  void useJishaWall(rt::BitmapData::Ptr haikei, rt::BitmapData::Ptr closeButton,
                    rt::BitmapData::Ptr title);
  void showJishaWall();
  void closeJishaWall();
  bool isShownJishaWall() const;

  // ---- The network. The game can be played without one, so it always counts as reachable.

  void setNetworkWatcher(bool isRegularNetworkCheck, SceneClass failedSceneClass,
                         int intervalSec = 180);
  bool isNetworkReachable() const { return true; }
  bool isRegularNetworkCheck() const { return _isRegularNetworkCheck; }
  std::optional<SceneClass> failedSceneClass() const { return _failedSceneClass; }
  bool transitioningFailedScene() const { return _transitioningFailedScene; }
  bool isOpenNetworkErrorPop() const;
  void openNetworkErrorPop(rt::Sprite& mc_scene, int x = 0, int y = 0);

  // ---- Older names.

  void _adStopAll();
  void _adActiveAll();
  void _adChudanAll();
  void _adReloadAll();
  void setHouchiDispSec(int /*sec*/) {}
  bool _is_disp_interAdMC() const { return isShownInterAdMC(); }
  bool _start_interAdMC(std::string_view type = InterAdType::ANY) { return showInterAdMC(type); }
  void _stop_interAdMC() { closeInterAdMC(); }
  bool _is_disp_jishaZengamen() const { return isShownJishaZengamen(); }
  void _start_jishaZengamen() { showJishaZengamen(); }
  void _stop_jishaZengamen() { closeJishaZengamen(); }
  bool _is_disp_jishaWall() const { return isShownJishaWall(); }
  void _start_jishaWall() { showJishaWall(); }
  void _stop_jishaWall() { closeJishaWall(); }

  int checkOKFlg = 0;
  // The full-screen pages started since the launch or the last reset().
  int zengamenCnt = 0;
  rt::Ref<BaseVideoLoading> videoLoadingPop;

 private:
  enum class Edge { Bottom, Top };

  // A place for the rectangle, in stage coordinates.
  struct MRecPlace {
    bool isShown = false;
    rt::Point centerPoint;
    double width = 0;
  };

  bool allowsAds() const { return !_isSinsaMode && !isNoAdMode(); }
  void checkSinsaMode();
  void sinsaApiSuccessHandler(const std::string& reply);
  void showBanner(Edge edge);
  void showMRec(MRecPlace& place, const rt::DisplayObject* targetObj);
  void showMRecAt(const MRecPlace& place);
  void closeMRec(MRecPlace& place, const MRecPlace& other);

  // Takes the tag and the callback over, unless a video on screen still needs its own.
  bool beginPlay(std::string_view operation, std::string_view tag, VideoCallback callback);
  void stepWait();
  void stopWaiting();
  void giveUpWaiting(std::string_view result);
  void beforeVideo();
  void afterVideo(std::string_view result, std::optional<std::string_view> eventPrefix);
  void deliver(std::string_view result);
  void tellWatcher(std::string_view event);

  bool _isSinsaMode = false;
  bool _isVideoAdSkipMode = false;
  bool _isAdFailureMode = false;
  std::string lang;
  std::unique_ptr<ApiHelper> sinsaApi;
  std::optional<std::string> idfa;
  bool _isShownFooter = false;
  bool _isShownHeader = false;
  bool _changedHeader = false;  // The banner was last moved to the top.
  MRecPlace interAdMRec;
  MRecPlace pageMRec;
  std::unique_ptr<AppLovinMax> maxAd;

  std::optional<std::string> eventName;
  std::int64_t lastCMTime;  // In seconds.
  int sceneChangeCount = 0;
  rt::Ref<InterAdMC> interAdMC;
  bool isEnableInterAd = true;
  std::optional<std::string> interAdType;
  bool interAdIsVideo = false;
  InterAdCallback interAdStartCallback;
  InterAdCallback interAdEndCallback;
  std::int64_t lastInterVideoAdTime;  // In milliseconds, as is the next.
  std::int64_t lastRewardedVideoAdTime;
  VideoCallback videoFinishedCallback;
  rt::FrameListener loadingLoopSprite{[this] { stepWait(); }};
  rt::Timer loadingTimeoutTimer;

  std::unique_ptr<INetworkWatcher> _networkWatcher;
  rt::Ref<DefaultNetworkErrorPop> _networkErrorPop;
  std::optional<SceneClass> _failedSceneClass;
  bool _transitioningFailedScene = false;
  bool _isRegularNetworkCheck = false;
  rt::Ref<Zengamen> jishaZengamen;
  bool isUseJishaZengamen = false;
  double jishaZengamenHaikeiAlpha = 0;
  rt::Ref<Appjisha> jishaWall;
  bool isUseJishaWall = false;
  rt::BitmapData::Ptr jishaWallHaikei;
  rt::BitmapData::Ptr jishaWallCloseButton;
  rt::BitmapData::Ptr jishaWallTitle;
};
