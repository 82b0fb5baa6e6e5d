/*
 * Decides whether advertising may appear and passes what is allowed on to the AppLovinMax adapter.
 * What the screen wants of the banner and the rectangle is kept here, apart from what is visible,
 * so that a full-screen page can hide both and unHideAllAds() can put them back. A video goes
 * through beginPlay() to the adapter, whose finished callback leads through afterVideo() to
 * deliver() and the one stored callback. A rewarded video that isn't loaded is first waited for:
 * stepWait() looks for it in each frame until it arrives, the player cancels or the timer runs
 * out.
 */
#include "ads/AdManager.h"

#include <fmt/core.h>

#include <utility>

#include "ads/AppLovinMax.h"
#include "ads/InterAdMC.h"
#include "ads/jisha/Appjisha.h"
#include "ads/jisha/Zengamen.h"
#include "ads/network/DummyNetworkWatcher.h"
#include "ads/network/NetworkWatcher.h"
#include "ads/pop/DefaultNetworkErrorPop.h"
#include "ads/pop/DefaultVideoLoading.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "framework/ApiHelper.h"
#include "framework/SceneController.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"
#include "save/SaveValue.h"
#include "services/MyAnalytics.h"
#include "util/Device.h"

namespace {

// Keys of saved values. Renaming one would cut existing saves off from their no-ads state or their
// view counts.
constexpr std::string_view NO_ADS = "System.NoAds";
constexpr std::string_view IS_COUNT = "System.ISCount";
constexpr std::string_view RV_COUNT = "System.RVCount";

constexpr int SINSA_TIMEOUT_SEC = 30;
constexpr int SINSA_RETRY_SEC = 30;
constexpr int VIDEO_WAIT_MSEC = 30'000;

// Whole seconds, cut rather than rounded: 1,999 ms after the mark still gives 1.
int secondsSince(std::int64_t milliseconds) {
  return static_cast<int>((rt::milliseconds() - milliseconds) / 1000);
}

std::string banner(std::string_view what) {
  return fmt::format("-------------------- VIDEO AD {} --------------------", what);
}

}  // namespace

AdManager::AdManager(std::string_view lang, bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("AdManager", enableDebugLog, logger), lang(lang) {
  // Before the first video has played, the time since the last one is counted from here and not
  // from zero.
  lastInterVideoAdTime = lastRewardedVideoAdTime = rt::milliseconds();
  lastCMTime = lastInterVideoAdTime / 1000;
  maxAd = std::make_unique<AppLovinMax>(*this, enableDebugLog, logger);
  checkSinsaMode();
  setVideoLoading(rt::make<DefaultVideoLoading>(lang));
}

// Defined here because the header only declares the types behind the unique_ptr members, which
// must be complete to be deleted.
AdManager::~AdManager() = default;

void AdManager::setup(std::optional<std::string> idfa, bool canRequestAds) {
  this->idfa = std::move(idfa);
  // The adapter gets a copy, as IDFA() goes on answering from this one. The call may start the
  // SDK, if the unit list has already come.
  maxAd->setup(this->idfa, canRequestAds);
}

void AdManager::onActivate() {
  SystemBaseClass::onActivate();
  maxAd->onActivate();
  tellWatcher(NetworkWatcher::TIMER_START);
}

void AdManager::onDeactivate() {
  SystemBaseClass::onDeactivate();
  tellWatcher(NetworkWatcher::TIMER_STOP);
}

// The times of the last videos, the saved view counts and the wanted banner and rectangle are left
// as they are.
void AdManager::reset() {
  zengamenCnt = 0;
  resetInterAdCondition();
  tellWatcher(NetworkWatcher::TIMER_RESET);
}

// ---- Modes

void AdManager::checkSinsaMode() {
  // Elsewhere no request is sent, and the mode keeps its default of off.
  if (!Device::isIos()) {
    logInfo("CheckSinsaMode() @ iOS ではないので審査モード OFF にします。");
    return;
  }
  sinsaApi = std::make_unique<ApiHelper>("SinsaCheckApi", true);
  sinsaApi->successHandler = std::bind_front(&AdManager::sinsaApiSuccessHandler, this);
  sinsaApi->setUrl(
      fmt::format("https://{}/api_v1/get_shinsei.php?app_id={}", main->domain, main->appID), true,
      SINSA_TIMEOUT_SEC, SINSA_RETRY_SEC);
  sinsaApi->sendRequest();
}

// The reply names the version under review. In doubt, a reviewer must not meet advertisements.
void AdManager::sinsaApiSuccessHandler(const std::string& reply) {
  constexpr std::string_view MARKER = "sinsei_v_no=";
  if (const auto at = reply.find(MARKER); at == reply.npos) {
    _isSinsaMode = true;
    logWarning("sinsaApiSuccessHandler() @ 受信データが不正です。");
  } else {
    // What is left without the marker is compared as a whole: "sinsei_v_no=1.2.0" turns the mode
    // on for version 1.2.0 alone, and further text in the reply would turn it off.
    _isSinsaMode = std::string(reply).erase(at, MARKER.size()) == MainShori::vNo;
  }
  logInfo(fmt::format("sinsaApiSuccessHandler() @ 審査モードは {} です。",
                      _isSinsaMode ? "ON" : "OFF"));
  // allowsAds() also looks at the saved no-ads state, so the idle advertisement goes off here for
  // either reason.
  if (!allowsAds()) setHouchiOn(false);
  sinsaApi.reset();
}

bool AdManager::isNoAdMode() const { return getFromDB(NO_ADS, false).toBool(); }

void AdManager::enableNoAdsMode() {
  logInfo("enableNoAdsMode() @ 広告非表示モード ON");
  setForDB(NO_ADS, true, true);
  closeFooter();
  closeHeader();
  // Closing the page's rectangle puts the interstitial's back if that is still wanted, so it takes
  // both closes to be sure that the view is hidden.
  closeRectan();
  closeInterAdRectan();
}

void AdManager::disableNoAdsMode() {
  logInfo("disableNoAdsMode() @ 広告非表示モード OFF");
  setForDB(NO_ADS, false, true);
  unHideAllAds();
}

void AdManager::enableAdFailureMode(bool enable) {
  // Set before the closes and shows below. With the mode on each show refuses, so the wish is
  // dropped, and turning the mode off again doesn't bring it back.
  _isAdFailureMode = enable;
  if (_isShownFooter) {
    closeFooter();
    showFooter();
  }
  if (_isShownHeader) {
    closeHeader();
    showHeader();
  }
  if (pageMRec.isShown) {
    closeRectan();
    showRectan();
  }
}

void AdManager::enableDebugMode(bool enable) { maxAd->setCreativeDebuggerEnabled(enable); }

// ---- The banner and the rectangle

bool AdManager::isReadyFooter() const { return maxAd->isReadyBanner() && !_isAdFailureMode; }

void AdManager::showBanner(Edge edge) {
  if (!allowsAds() || _isAdFailureMode) return;
  // There is one banner for both edges, so wanting it at one gives up the other.
  _isShownHeader = edge == Edge::Top;
  _isShownFooter = !_isShownHeader;
  // The interstitial's close will show it.
  if (isShownInterAdMC()) return;
  // A change of edge makes the adapter create the banner anew, so it is passed on only when it
  // differs from the last one: two footers in a row change nothing, a footer and then a header
  // cause one move.
  if (std::exchange(_changedHeader, _isShownHeader) != _isShownHeader) {
    maxAd->setUseHeaderBanner(_isShownHeader);
  }
  maxAd->showBanner();
}

void AdManager::closeFooter() {
  _isShownFooter = false;
  maxAd->hideBanner();
}

void AdManager::closeHeader() {
  _isShownHeader = false;
  maxAd->hideBanner();
}

bool AdManager::isReadyRectan() const { return maxAd->isReadyMRec() && !_isAdFailureMode; }

void AdManager::showMRec(MRecPlace& place, const rt::DisplayObject* targetObj) {
  if (!allowsAds() || _isAdFailureMode) return;
  if (targetObj) {
    place.width = targetObj->width();
    // The target's top left corner on the stage plus half its size. A target at (100, 200)
    // measuring 300 by 250 gives the centre (250, 325).
    place.centerPoint =
        targetObj->localToStage({}) + rt::Point{place.width, targetObj->height()} * 0.5;
  }
  place.isShown = true;
  showMRecAt(place);
}

void AdManager::showMRecAt(const MRecPlace& place) {
  maxAd->showMRec(place.width, static_cast<int>(place.centerPoint.x),
                  static_cast<int>(place.centerPoint.y));
}

// Both places share one view. Closing one hands the view to the other if that is still wanted, and
// hides it when neither is.
void AdManager::closeMRec(MRecPlace& place, const MRecPlace& other) {
  place.isShown = false;
  other.isShown ? showMRecAt(other) : maxAd->hideMRec();
}

void AdManager::hideAllAds() {
  maxAd->hideBanner();
  maxAd->hideMRec();
}

void AdManager::unHideAllAds() {
  // The interstitial's rectangle goes first: while it is wanted, the banner and the page's
  // rectangle stay hidden.
  if (interAdMRec.isShown) return showMRecAt(interAdMRec);
  if (_isShownFooter || _isShownHeader) maxAd->showBanner();
  if (pageMRec.isShown) showMRecAt(pageMRec);
}

void AdManager::closeAllAdsAndJisha() {
  // Stopping one of the maker's pages can run its stop callback, which is unHideAllAds(), so the
  // banner and the rectangle are closed after the pages.
  closeJishaZengamen();
  closeJishaWall();
  closeInterAdMC();
  closeFooter();
  closeHeader();
  closeRectan();
  // Or the video would come up over whatever screen follows.
  if (loadingLoopSprite.running()) giveUpWaiting(VideoAdResult::CANCELED);
}

// ---- The scene-change policy's measures

int AdManager::getLastInterSec() const { return secondsSince(lastCMTime * 1000); }

int AdManager::getLastInterVideoSec() const { return secondsSince(lastInterVideoAdTime); }

int AdManager::getLastRewardVideoSec() const { return secondsSince(lastRewardedVideoAdTime); }

void AdManager::resetInterAdCondition() {
  sceneChangeCount = 0;
  // Held in seconds, unlike the video times, so getLastInterSec() multiplies it by 1000. The
  // fraction cut off here counts as elapsed: a reset at 1,900 ms, read at 2,500 ms, gives 1.
  lastCMTime = rt::milliseconds() / 1000;
  if (interAdMC) interAdMC->resetHouchiTime();
  logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
}

// ---- The static interstitial

void AdManager::useInterAdMC(InterAdCallback interAdStartCallback,
                             InterAdCallback interAdEndCallback) {
  // A second call keeps the interstitial there is and replaces both callbacks, with null where an
  // argument is left out.
  if (!interAdMC) interAdMC = rt::make<InterAdMC>();
  this->interAdStartCallback = std::move(interAdStartCallback);
  this->interAdEndCallback = std::move(interAdEndCallback);
}

bool AdManager::isShownInterAdMC() const { return interAdMC && interAdMC->isShown(); }

bool AdManager::showInterAdMC(std::string_view interAdType) {
  if (!isEnableInterAd || !interAdMC || !allowsAds()) return false;
  interAdMC->show(interAdType);
  // Says that the interstitial was asked to show, not that its rectangle has loaded.
  return true;
}

void AdManager::closeInterAdMC() {
  if (interAdMC) interAdMC->close();
}

void AdManager::keepTopInterAdMC() {
  if (interAdMC) interAdMC->keepTop();
}

void AdManager::setHouchiOn(bool on, int sec) {
  if (interAdMC) interAdMC->setHouchi(on, sec);
}

bool AdManager::getHouchiOn() const { return interAdMC && interAdMC->isEnabledHouchi(); }

void AdManager::setChudanFukkiOn(bool on) {
  if (interAdMC) interAdMC->setChudanFukki(on);
}

bool AdManager::getChudanFukkiOn() const { return interAdMC && interAdMC->isEnabledChudanFukki(); }

void AdManager::callInterAdStartCallback(bool isVideoAd, std::string_view interAdType) {
  // Remembered for callInterAdEndCallback(), which isn't told what has ended.
  interAdIsVideo = isVideoAd;
  this->interAdType = interAdType;
  if (interAdStartCallback) interAdStartCallback(isVideoAd, interAdType);
}

void AdManager::callInterAdEndCallback() {
  // Taken out before the callback runs, so that a start made from inside it keeps its own type. An
  // end without a start reports nullopt.
  const auto ended = std::exchange(interAdType, std::nullopt);
  if (interAdEndCallback) interAdEndCallback(interAdIsVideo, ended);
}

// ---- Video

bool AdManager::isReadyInterstitial() { return maxAd->isReadyInterstitial(); }

bool AdManager::isReadyRewardedAd() { return maxAd->isReadyRewardedAd(); }

bool AdManager::isPlayingVideoAd() const { return maxAd->isPlayingVideoAd(); }

bool AdManager::beginPlay(std::string_view operation, std::string_view tag,
                          VideoCallback callback) {
  if (isPlayingVideoAd()) {
    logWarning(fmt::format("{}() @ 既に再生中のため再生不可", operation));
    // FAILED goes straight to the new caller, because the stored callback belongs to the video on
    // screen.
    if (callback) callback(VideoAdResult::FAILED);
    return false;
  }
  // A wait still running belongs to an earlier caller, who has to be told before the next lines
  // overwrite the callback.
  if (loadingLoopSprite.running()) giveUpWaiting(VideoAdResult::CANCELED);
  // An empty tag is stored as nullopt, and afterVideo() then sends no event.
  eventName = tag.empty() ? std::nullopt : std::optional<std::string>(tag);
  videoFinishedCallback = std::move(callback);
  return true;
}

void AdManager::playInterstitial(std::string_view eventName, VideoCallback videoFinishedCallback,
                                 std::string_view interAdType) {
  logInfo(fmt::format("playInterstitial() @ インステ再生開始。Event:{}", eventName));
  if (!beginPlay("playInterstitial", eventName, std::move(videoFinishedCallback))) return;
  // Comes before the readiness test, so nothing need be loaded. The skipped video still passes
  // through the finished callback and is counted, timed and reported like a watched one.
  if (_isVideoAdSkipMode) return finishedInterstitialCallback(VideoAdResult::FINISHED);
  if (!isReadyInterstitial() || _isAdFailureMode) {
    return finishedInterstitialCallback(VideoAdResult::FAILED);
  }
  callInterAdStartCallback(true, interAdType);
  maxAd->playInterstitial();
}

void AdManager::playRewardedAd(std::string_view eventName, VideoCallback videoFinishedCallback) {
  logInfo(fmt::format("playRewardedAd() @ リワード再生開始。Event:{}", eventName));
  if (!beginPlay("playRewardedAd", eventName, std::move(videoFinishedCallback))) return;
  if (_isVideoAdSkipMode) return finishedRewardedAdCallback(VideoAdResult::FINISHED);
  if (_isAdFailureMode) return finishedRewardedAdCallback(VideoAdResult::FAILED);
  if (isReadyRewardedAd()) return maxAd->playRewardedAd();

  // isReadyRewardedAd() has just asked for a load, so there is something to wait for. The timer
  // and the frame listener run side by side, and whichever ends the wait stops both.
  videoLoadingPop->show();
  loadingTimeoutTimer.start(VIDEO_WAIT_MSEC, [this] { giveUpWaiting(VideoAdResult::TIMEOUT); });
  loadingLoopSprite.start();
}

void AdManager::stepWait() {
  // Looked at first, so that a player who cancels in the very frame in which the video arrives
  // doesn't have to watch it.
  if (videoLoadingPop->isCancel()) return giveUpWaiting(VideoAdResult::CANCELED);
  if (!isReadyRewardedAd()) return;
  // Has to come before the play, or the timer could later deliver TIMEOUT while the video is on
  // screen.
  stopWaiting();
  maxAd->playRewardedAd();
}

void AdManager::stopWaiting() {
  videoLoadingPop->close();
  loadingTimeoutTimer.stop();
  loadingLoopSprite.stop();
}

void AdManager::giveUpWaiting(std::string_view result) {
  // The wait ends before the callback runs, as the callback may begin another. No video has
  // started, so afterVideo() is passed over: nothing is counted and the app needn't be activated.
  stopWaiting();
  deliver(result);
}

void AdManager::beforeVideo() {
  logInfo(banner("START"));
  closeJishaZengamen();
  closeJishaWall();
  closeInterAdMC();
  // Its counterpart, activate(), is in afterVideo(), so a video that has come this far must end in
  // one of the finished callbacks.
  MainShori::instance()->deactivate();
}

void AdManager::finishedInterstitialCallback(std::string_view result) {
  logInfo(fmt::format("finishedInterstitialCallback() @ インステ終了。Result: {}", result));
  // An interstitial counts as viewed when it was cancelled too, whereas a rewarded video counts
  // only when FINISHED.
  if (result != VideoAdResult::FINISHED && result != VideoAdResult::CANCELED) {
    return afterVideo(result, std::nullopt);
  }
  lastInterVideoAdTime = rt::milliseconds();
  // The 64-bit 1 widens the sum, so that the addition can't overflow an int.
  setForDB(IS_COUNT, getInterstitialViewsCount() + std::int64_t{1});
  afterVideo(result, "IS-");
}

void AdManager::finishedRewardedAdCallback(std::string_view result) {
  logInfo(fmt::format("finishedRewardedAdCallback() @ リワード終了。Result: {}", result));
  // A video left early is neither counted nor reported, and getLastRewardVideoSec() goes on from
  // the video before it.
  if (result != VideoAdResult::FINISHED) return afterVideo(result, std::nullopt);
  lastRewardedVideoAdTime = rt::milliseconds();
  setForDB(RV_COUNT, getRewardedAdViewsCount() + std::int64_t{1});
  afterVideo(result, "RV-");
}

// Only a video that has been watched has a prefix, and is reported.
void AdManager::afterVideo(std::string_view result, std::optional<std::string_view> eventPrefix) {
  logInfo(banner("END"));
  // Plays that are refused or skipped come here as well, so activate() may run with no
  // deactivate() before it.
  MainShori::instance()->activate();
  // The tag is removed even if no event is sent, so that it can't stick to a later video. The tag
  // "stage" on a finished rewarded video sends "RV-stage".
  if (const auto tag = std::exchange(eventName, std::nullopt); tag && eventPrefix) {
    main->mainShori->analytics->sendEvent(fmt::format("{}{}", *eventPrefix, *tag));
  }
  deliver(result);
}

// The slot is emptied first, because the callback may ask for another video.
void AdManager::deliver(std::string_view result) {
  if (const auto callback = std::exchange(videoFinishedCallback, nullptr)) callback(result);
}

void AdManager::tapVideoAdCallback() { logInfo(banner("TAP")); }

void AdManager::setInterstitialLoadCallback(LoadCallback callback) {
  maxAd->setInterstitialLoadedCallback(std::move(callback));
}

void AdManager::setRewardedAdLoadCallback(LoadCallback callback) {
  maxAd->setRewardedAdLoadedCallback(std::move(callback));
}

void AdManager::showVideoAdDebugger() { maxAd->showDebugger(); }

void AdManager::setVideoLoading(rt::Ref<BaseVideoLoading> videoLoading) {
  // The old popup leaves the stage before its reference is replaced. During a wait, stepWait() and
  // stopWaiting() would turn to the new popup, so change it while none is running.
  if (videoLoadingPop) main->removeChild(*videoLoadingPop);
  videoLoadingPop = std::move(videoLoading);
  main->addChild(videoLoadingPop);
}

int AdManager::getInterstitialViewsCount() const { return getFromDB(IS_COUNT, 0).toInt(); }

int AdManager::getRewardedAdViewsCount() const { return getFromDB(RV_COUNT, 0).toInt(); }

void AdManager::resetInterstitialViewsCount() { setForDB(IS_COUNT, 0); }

void AdManager::resetRewardedAdViewsCount() { setForDB(RV_COUNT, 0); }

// ---- The maker's own pages

void AdManager::useJishaZengamen(double haikeiAlpha) {
  isUseJishaZengamen = true;
  jishaZengamenHaikeiAlpha = haikeiAlpha;
  // A page that already exists takes the value now, and one made later reads the stored value.
  if (jishaZengamen) jishaZengamen->set_alpha(haikeiAlpha);
}

void AdManager::showJishaZengamen() {
  if (!isUseJishaZengamen) return;
  // Closing lets the page go, so the first show after a close builds a new one.
  if (!jishaZengamen) {
    jishaZengamen = rt::make<Zengamen>(*main, rt::Runtime::current().stage(), main->domain,
                                       main->appID, MainShori::vNo, lang);
    jishaZengamen->set_alpha(jishaZengamenHaikeiAlpha);
    jishaZengamen->setStopCallback([this](int) { unHideAllAds(); });
  }
  // The others close before the hide, because stopping the wall can run its stop callback and
  // bring the advertisements back.
  closeInterAdMC();
  closeJishaWall();
  hideAllAds();
  ++zengamenCnt;
  jishaZengamen->_start();
}

void AdManager::closeJishaZengamen() {
  // The member is emptied first, so that a close made from the stop callback finds nothing to do.
  // The local reference holds the page until it is released.
  const auto page = std::exchange(jishaZengamen, nullptr);
  if (!page) return;
  if (page->isStart()) page->call_zengamen_stop(0);
  page->release();
}

bool AdManager::isShownJishaZengamen() const { return jishaZengamen && jishaZengamen->isStart(); }

void AdManager::useJishaWall(rt::BitmapData::Ptr haikei, rt::BitmapData::Ptr closeButton,
                             rt::BitmapData::Ptr title) {
  isUseJishaWall = true;
  // Read when a wall is built, so new images appear only after the present wall has been closed.
  jishaWallHaikei = std::move(haikei);
  jishaWallCloseButton = std::move(closeButton);
  jishaWallTitle = std::move(title);
}

void AdManager::showJishaWall() {
  if (!isUseJishaWall) return;
  if (!jishaWall) {
    jishaWall = rt::make<Appjisha>(*main, rt::Runtime::current().stage(), main->domain, main->appID,
                                   MainShori::vNo, 1, jishaWallHaikei, jishaWallCloseButton,
                                   jishaWallTitle, lang);
    jishaWall->setStopCallback([this](int) { unHideAllAds(); });
  }
  closeInterAdMC();
  closeJishaZengamen();
  hideAllAds();
  jishaWall->_start();
}

void AdManager::closeJishaWall() {
  // Emptied before the stop, for the same reason as in closeJishaZengamen().
  const auto wall = std::exchange(jishaWall, nullptr);
  if (!wall) return;
  if (wall->isStart()) wall->call_stop(0);
  wall->release();
}

bool AdManager::isShownJishaWall() const { return jishaWall && jishaWall->isStart(); }

// ---- The network

void AdManager::setNetworkWatcher(bool isRegularNetworkCheck, SceneClass failedSceneClass,
                                  int /*intervalSec*/) {
  if (_networkWatcher) _networkWatcher->dispose();
  _isRegularNetworkCheck = isRegularNetworkCheck;
  // Installed whatever the arguments say. The regular-check flag is only stored for its getter.
  _networkWatcher = std::make_unique<DummyNetworkWatcher>();
  _failedSceneClass = failedSceneClass;
  _networkErrorPop = rt::make<DefaultNetworkErrorPop>();
  _networkErrorPop->addOnCloseFunction([this] {
    // A second close during the scene change returns here, so the change isn't started twice.
    // transitioningFailedScene() reports the same flag.
    if (std::exchange(_transitioningFailedScene, true)) return;
    main->sceneController->toScene(*_failedSceneClass);
    _networkWatcher->sendRequest();
    _transitioningFailedScene = false;
  });
}

void AdManager::tellWatcher(std::string_view event) {
  if (_networkWatcher) _networkWatcher->dispatchEvent(event);
}

bool AdManager::isOpenNetworkErrorPop() const {
  return _networkErrorPop && _networkErrorPop->isOpen();
}

void AdManager::openNetworkErrorPop(rt::Sprite& mc_scene, int x, int y) {
  if (!_networkErrorPop) return;
  mc_scene.addChild(_networkErrorPop);
  // A popup that is already open still joins the given scene but isn't opened again, so x and y
  // then have no effect.
  if (!_networkErrorPop->isOpen()) _networkErrorPop->open(x, y);
}

// ---- Older names

void AdManager::_adStopAll() {
  // The warning makes callers of the older names show up in the log.
  logWarning("_adStopAll() @ 古い広告ストップオールが呼ばれた。");
  closeAllAdsAndJisha();
}

void AdManager::_adActiveAll() {
  logWarning("_adActiveAll() @ 古い広告復帰オールが呼ばれた。");
  unHideAllAds();
}

void AdManager::_adChudanAll() {
  logWarning("_adChudanAll() @ 古い広告中断オールが呼ばれた。");
  hideAllAds();
}

void AdManager::_adReloadAll() {
  logWarning("_adReloadAll() @ 古い広告リロードオールが呼ばれた。");
}
