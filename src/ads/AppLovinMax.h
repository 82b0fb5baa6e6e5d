#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ApiHelper.h"
#include "runtime/core/Signal.h"
#include "runtime/system/Timer.h"
#include "util/SystemBaseClass.h"

class AdManager;
class Max;
struct MaxEvent;

// The adapter between the facade and the mediation library. It fetches the unit list, starts the
// library, keeps one video of each kind loaded, and turns the library's events into exactly one
// result for each play. It never decides to show anything.
class AppLovinMax final : public SystemBaseClass {
 public:
  // A unit's identifier. One that is absent does not exist for this run.
  using Unit = std::optional<std::string>;
  using LoadCallback = std::function<void(bool success)>;

  static constexpr std::string_view VERSION = "2.0.0.0";
  static constexpr int FORCE_REWARDED_SEC = 15;

  explicit AppLovinMax(AdManager& adManager, bool enableDebug = false, IFLogger* logger = nullptr);
  ~AppLovinMax() override;

  // The library starts once the identifier, the permission and the unit list are all there.
  void setup(std::optional<std::string> idfa, bool canRequestAds);
  void setIDFA(std::optional<std::string> idfa) { setup(std::move(idfa), canRequestAds); }
  void setCanRequestAds(bool canRequestAds) { setup(idfa, canRequestAds); }
  void initSDK();
  bool checkReady(const Unit& adUnitId) const;

  void onActivate() override;
  void onDeactivate() override;
  void dispose() override;

  // Finding nothing loaded, these start a load.
  bool isReadyInterstitial() { return isReady(interstitial); }
  bool isReadyRewardedAd() { return isReady(reward); }
  // The result goes to the facade's finished callback. While a video is on screen that callback is
  // its own, so these then only warn.
  void playInterstitial() { play(interstitial); }
  void playRewardedAd() { play(reward); }
  bool isPlayingVideoAd() const { return _isPlayingVideoAd; }
  bool isFinishedVideoAd() const { return _isFinishedVideoAd; }
  void setInterstitialLoadedCallback(LoadCallback callback);
  void setRewardedAdLoadedCallback(LoadCallback callback);

  void setUseHeaderBanner(bool useHeader);
  bool isReadyBanner() const { return checkReady(adUnitIdBN) && isLoadedBanner; }
  void showBanner();
  void hideBanner();

  bool isReadyMRec() const { return checkReady(adUnitIdMR) && isLoadedMRec; }
  // In stage coordinates.
  void showMRec(double width, int centerX, int centerY);
  void hideMRec();

  void showDebugger();
  bool isMuted() const;
  void setMute(bool enable);
  void setCreativeDebuggerEnabled(bool enable);

 private:
  // What differs between the two kinds of video.
  struct VideoKind;
  struct Video {
    const VideoKind& kind;
    const Unit& adUnitId;
    bool isLoading = false;
    bool isSuspendedLoad = false;
    int loadRetryAttempt = 0;
    rt::Timer loadRetryTimer;
    LoadCallback loadedCallback;
  };

  static const VideoKind INTERSTITIAL;
  static const VideoKind REWARDED;

  void apiSuccessHandler(const std::string& reply);
  std::optional<std::string> reasonNotToStart() const;
  void subscribe();
  // Warns in the operation's name when the unit is not usable.
  bool requireReady(std::string_view operation, const Unit& adUnitId) const;

  bool isReady(Video& video);
  void load(Video& video);
  void onLoaded(Video& video, bool success);
  void retryLoad(Video& video);
  bool suspendsLoad(Video& video, std::string_view operation);
  void play(Video& video);
  void checkForceGiveReward();
  void finishedVideoAd(std::string_view result);
  void createBanner();
  void placeAndShowMRec();

  // Null for an event of any other unit.
  Video* videoOf(const MaxEvent& event);
  void logEvent(const MaxEvent& event) const;
  void didInitializeSdk(const MaxEvent& event);
  void didLoad(const MaxEvent& event);
  void didFailToLoad(const MaxEvent& event);
  void didDisplay(const MaxEvent& event);
  void didClick(const MaxEvent& event);
  void didHide(const MaxEvent& event);
  void didFailToDisplay(const MaxEvent& event);
  void didRewardUser(const MaxEvent& event);
  void didAdExpanded(const MaxEvent& event);
  void didAdCollapsed(const MaxEvent& event);
  void didPayRevenue(const MaxEvent& event);

  AdManager& adManager;
  std::shared_ptr<Max> extension;
  std::vector<rt::Connection> listeners;
  std::optional<std::string> idfa;
  bool canRequestAds = false;
  Unit adUnitIdIS;
  Unit adUnitIdRV;
  Unit adUnitIdBN;
  Unit adUnitIdMR;
  bool isCompletedApi = false;
  bool isInitializingSDK = false;
  bool isInitializedSDK = false;
  bool useHeaderBanner = false;
  ApiHelper apiHelper;

  Video interstitial{INTERSTITIAL, adUnitIdIS};
  Video reward{REWARDED, adUnitIdRV};
  bool _isPlayingVideoAd = false;
  bool _isFinishedVideoAd = false;
  std::optional<std::string_view> playingVideoAdType;
  bool isGiveReward = false;
  std::optional<std::int64_t> rewardStartTime;
  rt::Timer rewardCallbackDelayTimer;

  bool isLoadedBanner = false;
  bool isLoadedMRec = false;
  double pctMrecWidth = 1;
  int mrecCenterX = 0;
  int mrecCenterY = 0;
};
