#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/max/MaxAdViewPosition.h"
#include "runtime/core/Ref.h"
#include "runtime/system/FrameListener.h"
#include "runtime/system/NativeExtension.h"

namespace rt {
class Sprite;
class Stage;
}  // namespace rt

class MaxStubAdView;
class MaxStubBannerAdView;
class MaxStubVideoAdView;

// Plays the mediation library's part on the desktop, with dummy advertisements on a layer above the
// game. It has one unit of each kind. Every report but a rewarded video's readiness is sent from
// inside the call that causes it.
class MaxStub {
 public:
  static constexpr std::string_view AD_LAYER_NAME = "Max_AdLayer";

  explicit MaxStub(rt::Stage& stage, int stubRVDelaySec = 5, double adScale = 2);
  ~MaxStub();

  void initialize();
  bool isInitialized() const { return _isInitialized; }
  void dispose();

  void initInterstitialAd(const std::string& adUnitId);
  bool isReadyInterstitialAd() const { return _isInitialized; }
  void loadInterstitialAd();
  bool showInterstitialAd();

  void initRewardedAd(const std::string& adUnitId);
  bool isReadyRewardedAd() const { return _isInitialized && _isLoadedRewardedAd; }
  void loadRewarded();
  bool showRewardedAd();

  void createMRec(const std::string& adUnitId);
  // The centre is in stage coordinates.
  void updateMRecPosition(double pctWidth, int centerX, int centerY);
  void showMRec();
  void hideMRec();
  void destroyMRec();

  // Throws rt::Error for a position to the left or right.
  void createBanner(const std::string& adUnitId, MaxAdViewPosition position);
  void showBanner();
  void hideBanner();
  void destroyBanner();

  rt::Signal<const rt::NativeStatus&> status;

 private:
  using Unit = std::optional<std::string>;

  void report(std::string_view event, const Unit& unit);
  void countRewardedLoad();
  void createVideoView();
  void showVideo(std::string_view title, const Unit& unit);
  void endVideo(const Unit& unit, bool failed);

  rt::Stage& _stage;
  rt::Ref<rt::Sprite> _adLayer;
  rt::FrameListener _loopSprite{[this] { countRewardedLoad(); }};
  double _adScale;
  bool _isInitialized = false;
  rt::Ref<MaxStubVideoAdView> _videoView;
  rt::Ref<MaxStubAdView> _mrecView;
  rt::Ref<MaxStubBannerAdView> _bannerView;
  Unit _adUnitIdIS;
  Unit _adUnitIdRV;
  Unit _adUnitIdMR;
  Unit _adUnitIdBN;
  bool _isLoadedRewardedAd = false;
  bool _needsLoadedRewardedAd = false;
  int _rewardedAdLoadDelayFrame;
  int _rewardedAdLoadWaitFrame = 0;
};
