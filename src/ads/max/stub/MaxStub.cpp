/*
 * Answers the game's advertisement calls with dummy views on one named stage layer, and tells of
 * each step through the status signal. Interstitial and rewarded plays share a single video view,
 * made by whichever init call comes first; a show call fits it with buttons, a close callback and
 * texts, and the callback leads to endVideo(). The rectangle and the banner have a view each,
 * which stays in its slot while hidden and goes only when destroyed. Only the rewarded load takes
 * time: the frame listener counts it down after loadRewarded().
 */
#include "ads/max/stub/MaxStub.h"

#include <utility>

#include "ads/max/MaxEvent.h"
#include "ads/max/stub/MaxStubAdView.h"
#include "ads/max/stub/MaxStubBannerAdView.h"
#include "ads/max/stub/MaxStubVideoAdView.h"
#include "runtime/core/Error.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Runtime.h"

namespace {

// Looks the layer up by name first, so a second MaxStub on the same stage shares it instead of
// adding another. Nothing here takes the layer off the stage again.
rt::Ref<rt::Sprite> adLayerOf(rt::Stage& stage) {
  for (const auto& child : stage.children()) {
    auto* layer = dynamic_cast<rt::Sprite*>(child.get());
    if (layer && layer->name() == MaxStub::AD_LAYER_NAME) return layer;
  }
  auto layer = rt::make<rt::Sprite>();
  layer->setName(std::string(MaxStub::AD_LAYER_NAME));
  layer->setPointerEnabled(false);
  stage.addChild(layer);
  return layer;
}

// The library may start while the app is suspended, when the frame rate reads 0.
double runningFrameRate() {
  const double rate = rt::Runtime::current().frameRate();
  return rate > 0 ? rate : rt::Runtime::FRAME_RATE;
}

// The slot is emptied before the view is torn down, so a repeated destroy finds null and does
// nothing. The local reference keeps the view alive until it has left its parent.
template <class View>
void destroy(rt::Ref<View>& slot) {
  if (const auto view = std::exchange(slot, nullptr)) {
    view->dispose();
    view->removeFromParent();
  }
}

}  // namespace

// The delay is turned into frames once, here: 5 seconds at 60 frames a second make 300. A later
// change of the frame rate alters how long those frames last, not their number.
MaxStub::MaxStub(rt::Stage& stage, int stubRVDelaySec, double adScale)
    : _stage(stage),
      _adLayer(adLayerOf(stage)),
      _adScale(adScale),
      _rewardedAdLoadDelayFrame(static_cast<int>(runningFrameRate() * stubRVDelaySec)) {
  _loopSprite.start();
}

MaxStub::~MaxStub() { dispose(); }

void MaxStub::initialize() {
  _isInitialized = true;
  report(MaxEvent::DID_INITIALIZE_SDK, std::nullopt);
}

void MaxStub::dispose() {
  _loopSprite.stop();
  destroyMRec();
  destroyBanner();
  destroy(_videoView);
}

// A unit that was never given is written as "null", so the report of initialize() reads
// "AdUnitID:null".
void MaxStub::report(std::string_view event, const Unit& unit) {
  status.emit({std::string(event), "AdUnitID:" + unit.value_or("null")});
}

void MaxStub::initInterstitialAd(const std::string& adUnitId) {
  _adUnitIdIS = adUnitId;
  createVideoView();
}

// There is nothing to wait for, so the load is reported at once. isReadyInterstitialAd() does not
// depend on this call, only on initialize().
void MaxStub::loadInterstitialAd() { report(MaxEvent::DID_LOAD, _adUnitIdIS); }

bool MaxStub::showInterstitialAd() {
  // Before any init call there is no view, and the caller learns it from the result alone, as
  // nothing is reported.
  if (!_videoView) return false;
  // Buttons and callback are set anew for each play, because the view may last have served a
  // rewarded one.
  _videoView->setUseCloseButton();
  _videoView->setCloseEventCallback([this](bool, bool failed) { endVideo(_adUnitIdIS, failed); });
  showVideo("ダミー動画インタースティシャル", _adUnitIdIS);
  return true;
}

void MaxStub::initRewardedAd(const std::string& adUnitId) {
  _adUnitIdRV = adUnitId;
  createVideoView();
}

// A ready advertisement counts as not ready again after this. A call during a wait does not
// restart it, since the frames counted so far are kept.
void MaxStub::loadRewarded() {
  _isLoadedRewardedAd = false;
  _needsLoadedRewardedAd = true;
}

void MaxStub::countRewardedLoad() {
  // The count goes up only while a load is wanted, because the first test cuts the second short.
  // With a delay of 300 the first 299 frames return here and the 300th reports; with a delay of 0
  // the first frame does.
  if (!_needsLoadedRewardedAd || ++_rewardedAdLoadWaitFrame < _rewardedAdLoadDelayFrame) return;
  _rewardedAdLoadWaitFrame = 0;
  _needsLoadedRewardedAd = false;
  _isLoadedRewardedAd = true;
  report(MaxEvent::DID_LOAD, _adUnitIdRV);
}

bool MaxStub::showRewardedAd() {
  // Only the view is looked at, not the load; isReadyRewardedAd() is what tells a caller about
  // that.
  if (!_videoView) return false;
  _videoView->setUseRewardAndCancelButton();
  _videoView->setCloseEventCallback([this](bool rewarded, bool failed) {
    // A play uses the advertisement up, whatever its end, and loadRewarded() is needed for the
    // next. Cleared before the reports, so that a listener asking from inside them already gets
    // false.
    _isLoadedRewardedAd = false;
    endVideo(_adUnitIdRV, failed);
    // The reward is reported after the end of the video, so a listener must not take DID_HIDE to
    // mean that none will follow.
    if (rewarded) report(MaxEvent::DID_REWARD_USER, _adUnitIdRV);
  });
  showVideo("ダミー動画リワード", _adUnitIdRV);
  return true;
}

// The view takes the stage's size at the first init call and is then kept until dispose().
void MaxStub::createVideoView() {
  if (!_videoView)
    _videoView = rt::make<MaxStubVideoAdView>(_stage.stageWidth(), _stage.stageHeight());
}

// The focus events imitate a phone's. The app itself follows the window's, and so ignores these.
void MaxStub::showVideo(std::string_view title, const Unit& unit) {
  _videoView->setTitle(title);
  _videoView->setAdUnitId(unit.value_or("null"));
  _adLayer->addChild(_videoView);
  report(MaxEvent::DID_DISPLAY, unit);
  _stage.deactivated.emit();
}

// Mirrors showVideo(): there the display is reported before the stage is deactivated, here the
// stage is activated before the end is reported.
void MaxStub::endVideo(const Unit& unit, bool failed) {
  _videoView->removeFromParent();
  _stage.activated.emit();
  report(failed ? MaxEvent::DID_FAIL_TO_DISPLAY : MaxEvent::DID_HIDE, unit);
}

void MaxStub::createMRec(const std::string& adUnitId) {
  _adUnitIdMR = adUnitId;
  if (!_mrecView)
    _mrecView = rt::make<MaxStubAdView>("ダミーレクタン広告", adUnitId, 300, 250, _adScale);
  report(MaxEvent::DID_LOAD, _adUnitIdMR);
}

void MaxStub::updateMRecPosition(double pctWidth, int centerX, int centerY) {
  if (!_mrecView) return;
  // pctWidth is a fraction of the stage's width. On a stage 640 wide, 0.5 asks for 320; a view 600
  // wide then gets a factor of 0.533, and its left edge lies 160 before centerX.
  const double factor = _stage.stageWidth() * pctWidth / _mrecView->adWidth();
  _mrecView->setScale(factor);
  _mrecView->setPosition(
      {centerX - _mrecView->adWidth() * factor / 2, centerY - _mrecView->adHeight() * factor / 2});
}

void MaxStub::showMRec() {
  if (!_mrecView) return;
  _adLayer->addChild(_mrecView);
  report(MaxEvent::DID_AD_EXPANDED, _adUnitIdMR);
}

void MaxStub::hideMRec() {
  if (!_mrecView) return;
  _mrecView->removeFromParent();
  report(MaxEvent::DID_AD_COLLAPSED, _adUnitIdMR);
}

void MaxStub::destroyMRec() { destroy(_mrecView); }

void MaxStub::createBanner(const std::string& adUnitId, MaxAdViewPosition position) {
  _adUnitIdBN = adUnitId;
  if (!_bannerView)
    _bannerView = rt::make<MaxStubBannerAdView>("ダミーバナー広告", adUnitId, _adScale);

  // The height left over beside the banner: 1036 for a banner of 100 on a stage of 1136, which
  // puts a centred one at 518. It is worked out at each call, so a second createBanner() moves the
  // existing view.
  const double room = _stage.stageHeight() - _bannerView->adHeight();
  if (position == MaxAdViewPosition::TOP_CENTER) {
    _bannerView->setY(0);
  } else if (position == MaxAdViewPosition::CENTERED) {
    _bannerView->setY(room / 2);
  } else if (position == MaxAdViewPosition::BOTTOM_CENTER) {
    _bannerView->setY(room);
  } else {
    throw rt::Error("Not supported ad position. adPosition: " +
                    std::string(position.getPosition()));
  }
  report(MaxEvent::DID_LOAD, _adUnitIdBN);
}

void MaxStub::showBanner() {
  if (!_bannerView) return;
  _adLayer->addChild(_bannerView).startAutoRefresh();
  report(MaxEvent::DID_AD_EXPANDED, _adUnitIdBN);
}

void MaxStub::hideBanner() {
  if (!_bannerView) return;
  _bannerView->removeFromParent();
  // Without this the timer would go on moving a banner that nobody sees.
  _bannerView->stopAutoRefresh();
  report(MaxEvent::DID_AD_COLLAPSED, _adUnitIdBN);
}

void MaxStub::destroyBanner() { destroy(_bannerView); }
