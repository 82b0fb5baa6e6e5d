/*
 * Runs the advertising library through the Max wrapper. The server's reply supplies the ad unit
 * ids, and once these, the IDFA and the permission are all there, initSDK() starts the SDK. From
 * then on one interstitial and one rewarded video are kept loaded, by the same methods for both,
 * while the banner and the rectangle are created hidden and shown on demand. The library answers
 * through the events hooked up in subscribe(), which are told apart by ad unit id: a load ends in
 * onLoaded(), and a play in finishedVideoAd(), which reports to AdManager and then loads the next
 * video.
 */
#include "ads/AppLovinMax.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/AdManager.h"
#include "ads/AdType.h"
#include "ads/VideoAdResult.h"
#include "ads/max/Max.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Url.h"
#include "services/MyFirebase.h"
#include "services/MyTenjin.h"
#include "util/Device.h"
#include "util/Str.h"

// Holds what differs between the two kinds of video, so that loading, retrying and playing are
// written once. A new difference belongs here, not in a branch in those methods.
struct AppLovinMax::VideoKind {
  std::string_view adType;

  // For the log: the kind's part of the operations' names, and its short and full names.
  std::string_view name;
  std::string_view shortLabel;
  std::string_view label;

  // These three are invoked on the extension, which must not be null, so a readiness test comes
  // before them.
  bool (Max::*isLoaded)();
  void (Max::*load)();
  bool (Max::*show)();
  // Asked before each load. For interstitials it follows allowsAds(), while for rewarded videos it
  // is always true.
  bool (AdManager::*shouldLoad)() const;
  void (AdManager::*willPlay)();
  void (AdManager::*finished)(std::string_view);
};

const AppLovinMax::VideoKind AppLovinMax::INTERSTITIAL{
    .adType = AdType::INTERSTITIAL_VIDEO,
    .name = "Interstitial",
    .shortLabel = "インステ",
    .label = "インタースティシャル",
    .isLoaded = &Max::isReadyInterstitialAd,
    .load = &Max::loadInterstitialAd,
    .show = &Max::showInterstitialAd,
    .shouldLoad = &AdManager::shouldLoadInterstitial,
    .willPlay = &AdManager::willPlayInterstitialCallback,
    .finished = &AdManager::finishedInterstitialCallback,
};

const AppLovinMax::VideoKind AppLovinMax::REWARDED{
    .adType = AdType::REWORDED_VIDEO,
    .name = "RewardedAd",
    .shortLabel = "リワード",
    .label = "リワード",
    .isLoaded = &Max::isReadyRewardedAd,
    .load = &Max::loadRewardedAd,
    .show = &Max::showRewardedAd,
    .shouldLoad = &AdManager::shouldLoadRewardedAd,
    .willPlay = &AdManager::willPlayRewardedAdCallback,
    .finished = &AdManager::finishedRewardedAdCallback,
};

namespace {

constexpr int UNIT_LIST_TIMEOUT_SEC = 10;
constexpr int UNIT_LIST_RETRY_SEC = 5;
// The wait after a failed load doubles this often, up to 16 seconds.
constexpr int RETRY_DOUBLINGS = 4;
// Some networks report the reward only after the video has closed.
constexpr int REWARD_GRACE_MSEC = 1000;

// Empty parts are let through, so "a=1&&b=2" passes, and so does an empty text, which the caller
// has to test for itself. "a=1&b" fails.
bool isVariableList(std::string_view text) {
  return std::ranges::all_of(Str::split(text, "&"), [](const std::string& part) {
    return part.empty() || part.find('=') != part.npos;
  });
}

std::string withNetwork(std::string_view text, const MaxEvent& event) {
  return fmt::format("{}() @ {}(AdNetwork: {})", event.type, text, event.adNetworkName);
}

// One axis of a point on the stage, in the pixels in which a phone's library places its views.
int toScreen(int at, int stage, double visible, double screen, double window) {
  // Each step drops its fraction, so putting the operations in another order can move the result
  // by a pixel.
  const auto cut = [](double value) { return static_cast<int>(value); };
  const double scale = MainShori::screenScale;
  // Half of what is visible beyond the stage is added first, and then the scale is applied. With a
  // stage of 640, 720 visible and a scale of 2, the point 320 becomes 360 and then 720.
  if (Device::isIos()) return cut(cut(at + (visible - stage) / 2) * scale);
  // Here the scale comes first, then the margin beside the stage is added and the part of the
  // screen outside the window is taken off. With a stage of 640, a scale of 1.5, a screen of 1080
  // and a window of 1000, the point 320 becomes 480, 540 and finally 500.
  return cut(cut(cut(at * scale) + (screen - stage * scale) / 2) - (screen - window) / 2);
}

}  // namespace

// ---- The unit list and the start

AppLovinMax::AppLovinMax(AdManager& adManager, bool enableDebug, IFLogger* logger)
    : SystemBaseClass("AppLovinMax", enableDebug, logger),
      adManager(adManager),
      apiHelper("AppLovinMax_API", enableDebug) {
  logInfo(fmt::format("VERSION: {}, Extension: {}", VERSION, Max::extensionVersion()));
  isSupportedPlatform = Device::isIos() || Device::isAndroid() || Device::isWindows();
  // Without a request no ids arrive, and reasonNotToStart() refuses as well, so later calls end at
  // their readiness tests.
  if (!isSupportedPlatform) {
    logInfo("この端末はサポートされていません。");
    return;
  }
  apiHelper.successHandler = std::bind_front(&AppLovinMax::apiSuccessHandler, this);
  apiHelper.setUrl(
      fmt::format("https://{}/api_v1/get_max.php?app_id={}", main->domain, main->appID), true,
      UNIT_LIST_TIMEOUT_SEC, UNIT_LIST_RETRY_SEC);
  apiHelper.sendRequest();
}

// The wrapper is a singleton, and must not carry this run's stage into the next.
AppLovinMax::~AppLovinMax() {
  if (extension) extension->dispose();
}

void AppLovinMax::apiSuccessHandler(const std::string& reply) {
  logDebug("apiSuccessHandler() @ 取得データ => " + reply);
  // Either text counts as an empty answer and ends the matter, whereas a malformed reply is asked
  // for again.
  if (reply.empty() || reply == "&chd=0") {
    logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
    return;
  }
  if (!isVariableList(reply)) {
    logError("apiSuccessHandler() @ 受信データが不正。リトライします。");
    apiHelper.retryRequest();
    return;
  }

  logDebug(Device::isIos() ? "apiSuccessHandler() @ 端末タイプ => iOS"
                           : "apiSuccessHandler() @ 端末タイプ => Android, その他");
  const rt::UrlVariables variables = rt::decodeVariables(reply);
  // On iOS the kind "re" is looked up as "max_re_ios", elsewhere as "max_re_and". An empty value
  // counts as a missing unit.
  const auto unit = [&](std::string_view kind) {
    const auto key = fmt::format("max_{}_{}", kind, Device::isIos() ? "ios" : "and");
    return Str::emptyToNull(rt::findVariable(variables, key));
  };
  adUnitIdRV = unit("re");
  adUnitIdIS = unit("in");
  adUnitIdBN = unit("ban");
  adUnitIdMR = unit("rec");
  // One id is enough to go on. A missing one only switches off its own format, through
  // checkReady().
  if (!adUnitIdRV && !adUnitIdIS && !adUnitIdBN && !adUnitIdMR) {
    logWarning("apiSuccessHandler() @ AdUnitId が一つも含まれていないため終了。");
    return;
  }
  isCompletedApi = true;
  // The reply may come before or after setup(). Both call initSDK(), and whichever completes the
  // conditions starts the SDK.
  initSDK();
  apiHelper.dispose();
}

void AppLovinMax::setup(std::optional<std::string> idfa, bool canRequestAds) {
  this->idfa = std::move(idfa);
  this->canRequestAds = canRequestAds;
  // Once the SDK is starting or has started, a further call stores the new values but is skipped
  // here.
  initSDK();
}

// Null means that the SDK may start, and a text is the reason for the log. The first test keeps
// the two callers of initSDK() from starting it twice.
std::optional<std::string> AppLovinMax::reasonNotToStart() const {
  if (isInitializingSDK || isInitializedSDK) {
    return fmt::format("初期化中または初期化済み (isInitializedSDK: {}, isInitializingSDK: {})",
                       isInitializedSDK, isInitializingSDK);
  }
  if (!isSupportedPlatform) return "この端末はサポートされていません。";
  if (!idfa) return "IDFA を取得できていない。";
  if (!isCompletedApi) return "サーバーから AdUnitId を取得できていない。";
  if (!canRequestAds) return "広告リクエストが許可されていない。";
  return std::nullopt;
}

void AppLovinMax::initSDK() {
  if (isDisposed) return;
  if (const auto reason = reasonNotToStart()) {
    logInfo("initSDK() @ スキップ: " + *reason);
    return;
  }
  logInfo(fmt::format("initSDK() @ IDFA: 取得済み, RV: {}, IS: {}, BN: {}, MR: {}",
                      adUnitIdRV.value_or("null"), adUnitIdIS.value_or("null"),
                      adUnitIdBN.value_or("null"), adUnitIdMR.value_or("null")));
  // Set before the library is called, so that another initSDK() is turned away until
  // didInitializeSdk() has run.
  isInitializingSDK = true;
  const rt::Runtime& runtime = rt::Runtime::current();
  extension = Max::service();
  try {
    extension->setup(runtime.stage());
    // The listeners must be in place before initializeSdk(), or an early DID_INITIALIZE_SDK would
    // be missed and nothing would ever be loaded.
    subscribe();
    // Consent is gathered by the game's own service.
    extension->setConsentFlowSettings(
        false, fmt::format("https://{}/app_p/privacy.html", runtime.settings().host("makerSite")));
    if (isEnabledDebugLog) extension->setCreativeDebuggerEnabled(true);
    extension->initializeSdk(isEnabledDebugLog);
  } catch (const std::exception& error) {
    // Goes back to the state before the attempt, so that a later setup() can try again. The
    // listeners go before the wrapper they were added to.
    isInitializingSDK = isInitializedSDK = false;
    listeners.clear();
    std::exchange(extension, nullptr)->dispose();
    logError(fmt::format("initSDK() @ SDK 初期化失敗: {}", error.what()));
    return;
  }
  logInfo("initSDK() @ SDK 初期化開始...");
}

void AppLovinMax::subscribe() {
  using Handler = void (AppLovinMax::*)(const MaxEvent&);
  const std::pair<std::string_view, Handler> handlers[] = {
      {MaxEvent::DID_INITIALIZE_SDK, &AppLovinMax::didInitializeSdk},
      {MaxEvent::DID_LOAD, &AppLovinMax::didLoad},
      {MaxEvent::DID_FAIL_TO_LOAD, &AppLovinMax::didFailToLoad},
      {MaxEvent::DID_DISPLAY, &AppLovinMax::didDisplay},
      {MaxEvent::DID_CLICK, &AppLovinMax::didClick},
      {MaxEvent::DID_HIDE, &AppLovinMax::didHide},
      {MaxEvent::DID_FAIL_TO_DISPLAY, &AppLovinMax::didFailToDisplay},
      {MaxEvent::DID_REWARD_USER, &AppLovinMax::didRewardUser},
      {MaxEvent::DID_AD_EXPANDED, &AppLovinMax::didAdExpanded},
      {MaxEvent::DID_AD_COLLAPSED, &AppLovinMax::didAdCollapsed},
      {MaxEvent::DID_PAY_REVENUE, &AppLovinMax::didPayRevenue},
  };
  for (const auto& [type, handler] : handlers) {
    // The member pointer is copied into the lambda, because the table is gone by the time an event
    // arrives. What addEventListener() returns is kept until a failed start or dispose() clears
    // the list.
    listeners.push_back(
        extension->addEventListener(type, [this, handle = handler](const MaxEvent& event) {
          logEvent(event);
          (this->*handle)(event);
        }));
  }
}

void AppLovinMax::didInitializeSdk(const MaxEvent& /*event*/) {
  logInfo("didInitializeSdk() @ SDK 初期化完了");
  isInitializingSDK = false;
  // Has to precede the calls below, because load() and createBanner() test it through
  // checkReady().
  isInitializedSDK = true;
  if (adUnitIdIS) {
    extension->initInterstitialAd(*adUnitIdIS);
    load(interstitial);
  }
  if (adUnitIdRV) {
    extension->initRewardedAd(*adUnitIdRV);
    load(reward);
  }
  // Whether advertisements are allowed is asked at this moment. The videos need no such test here,
  // since load() makes its own.
  if (adManager.shouldLoadFooter()) createBanner();
  if (adUnitIdMR && adManager.shouldLoadRectan()) {
    extension->createMRec(*adUnitIdMR);
    extension->hideMRec(*adUnitIdMR);
  }
}

// The extension is null before the start, after a failed one and after dispose(), so this one test
// covers all three.
bool AppLovinMax::checkReady(const Unit& adUnitId) const {
  return extension && isInitializedSDK && adUnitId;
}

bool AppLovinMax::requireReady(std::string_view operation, const Unit& adUnitId) const {
  // The same test with a warning. createBanner() uses the silent one, as the banner's edge may be
  // set before the SDK is ready.
  if (checkReady(adUnitId)) return true;
  logWarning(fmt::format("{}() @ 利用不可", operation));
  return false;
}

void AppLovinMax::onActivate() {
  SystemBaseClass::onActivate();
  apiHelper.onActivate();
  for (Video* video : {&interstitial, &reward}) {
    // Only a load put off by suspendsLoad() is resumed, and clearing the mark keeps the next
    // return from resuming it again.
    if (!std::exchange(video->isSuspendedLoad, false)) continue;
    logDebug(fmt::format("onActivate() @ {}の読み込み再開", video->kind.label));
    load(*video);
  }
}

void AppLovinMax::onDeactivate() {
  SystemBaseClass::onDeactivate();
  apiHelper.onDeactivate();
}

void AppLovinMax::dispose() {
  logDebug("dispose()");
  if (isDisposed) return;
  isInitializingSDK = isInitializedSDK = false;
  // The retry callbacks use the extension, so their timers stop before it is let go.
  interstitial.loadRetryTimer.stop();
  reward.loadRetryTimer.stop();
  apiHelper.dispose();
  // With the member empty, calls made during the teardown fail checkReady(), and the destructor
  // doesn't dispose of the wrapper a second time. The views are destroyed while the wrapper still
  // works.
  if (const auto wrapper = std::exchange(extension, nullptr)) {
    if (adUnitIdBN) wrapper->destroyBanner(*adUnitIdBN);
    if (adUnitIdMR) wrapper->destroyMRec(*adUnitIdMR);
    listeners.clear();
    wrapper->dispose();
  }
  SystemBaseClass::dispose();
}

// ---- Keeping the videos loaded

void AppLovinMax::setInterstitialLoadedCallback(LoadCallback callback) {
  interstitial.loadedCallback = std::move(callback);
}

void AppLovinMax::setRewardedAdLoadedCallback(LoadCallback callback) {
  reward.loadedCallback = std::move(callback);
}

bool AppLovinMax::isReady(Video& video) {
  const VideoKind& kind = video.kind;
  if (!requireReady(fmt::format("isReady{}", kind.name), video.adUnitId)) return false;

  const bool loaded = std::invoke(kind.isLoaded, extension);
  const auto line =
      fmt::format("isReady{}() @ {}在庫{}", kind.name, kind.shortLabel, loaded ? "あり" : "なし");
  // The rewarded video is asked for in every frame of a wait.
  loaded || &video == &reward ? logDebug(line) : logWarning(line);
  // Can be repeated in every frame, because load() returns early while a load is running or a
  // retry is pending.
  if (!loaded) load(video);
  return loaded;
}

void AppLovinMax::load(Video& video) {
  const VideoKind& kind = video.kind;
  const auto note = [&](std::string_view text) {
    logDebug(fmt::format("load{}() @ {}", kind.name, text));
  };
  if (!std::invoke(kind.shouldLoad, adManager)) return note("広告表示が不要なのでスキップ");
  if (!requireReady(fmt::format("load{}", kind.name), video.adUnitId)) return;
  if (std::invoke(kind.isLoaded, extension)) return note("既にロード済みのためスキップ");
  if (video.isLoading) return note("既にロード中のためスキップ");
  // Keeps the growing delay in force. Otherwise a player waiting for a rewarded video would cause
  // a new load in the next frame after each failure.
  if (video.loadRetryTimer.running()) return note("リトライ待機中のためスキップ");
  // The kind on screen is loaded again by finishedVideoAd(), once the type is cleared. The other
  // kind may load in the meantime.
  if (playingVideoAdType == kind.adType) {
    return note(fmt::format("{}動画の再生中にロードはできないのでスキップ", kind.shortLabel));
  }
  note("ロード開始");
  // Set before the call, so that an answer arriving at once finds it set and onLoaded() can clear
  // it.
  video.isLoading = true;
  std::invoke(kind.load, extension);
}

void AppLovinMax::onLoaded(Video& video, bool success) {
  logDebug(fmt::format("on{}Loaded() @ ロード終了 success: {}", video.kind.name, success));
  // Cleared first, because load() skips while it is set, and the callback below may ask for a
  // load.
  video.isLoading = false;
  if (success) {
    video.loadRetryAttempt = 0;
    video.loadRetryTimer.stop();
  } else {
    retryLoad(video);
  }

  try {
    // Runs a copy, so that a callback which sets a new one doesn't destroy itself while running.
    // An exception ends here and doesn't reach the library's event.
    if (const auto callback = video.loadedCallback) callback(success);
  } catch (const std::exception& error) {
    logError(fmt::format("on{}Loaded() @ コールバック実行時に例外発生", video.kind.name));
    logError(error.what());
  }
}

void AppLovinMax::retryLoad(Video& video) {
  const VideoKind& kind = video.kind;
  if (suspendsLoad(video, fmt::format("retryLoad{}", kind.name))) return;

  // The attempt is counted before the shift, so the waits are 2, 4 and 8 seconds, then 16 for each
  // further failure. A success sets the count back to zero. A retry put off above doesn't raise
  // it.
  const int delay = 1000 << std::min(RETRY_DOUBLINGS, ++video.loadRetryAttempt);
  logInfo(fmt::format("retryLoad{}() @ {}の読み込み再試行. (試行回数:{}, 遅延:{}ミリ秒)", kind.name,
                      kind.label, video.loadRetryAttempt, delay));
  // The references stay valid, as the video is a member of this object and holds the timer itself.
  video.loadRetryTimer.start(delay, [this, &video, &kind] {
    if (std::invoke(kind.isLoaded, extension)) return;
    // Tested again, because the app may have gone away since the timer was started.
    if (!suspendsLoad(video, fmt::format("load{}FromRetryTimer", kind.name))) load(video);
  });
}

// While the app is away the load is left for onActivate().
bool AppLovinMax::suspendsLoad(Video& video, std::string_view operation) {
  if (!main->chudanFlg) return false;
  logDebug(fmt::format("{}() @ 中断中なのでリトライ中止", operation));
  // Besides answering, this leaves the mark for onActivate(). After a true answer the caller must
  // not load.
  video.isSuspendedLoad = true;
  return true;
}

// ---- Playing

void AppLovinMax::play(Video& video) {
  const VideoKind& kind = video.kind;
  const std::string operation = fmt::format("play{}", kind.name);
  // AdManager has already stored the caller's callback, so a refusal must report a result too, or
  // the caller would wait for good.
  const auto refuse = [&] { std::invoke(kind.finished, adManager, VideoAdResult::FAILED); };
  // Only logged. Reporting FAILED here would use up the callback of the video on screen and
  // activate the app beneath it.
  if (_isPlayingVideoAd) return logWarning(operation + "() @ 既に再生中のため再生不可");
  if (!requireReady(operation, video.adUnitId)) return refuse();
  if (!std::invoke(kind.isLoaded, extension)) {
    logWarning(fmt::format("{}() @ {}在庫なし", operation, kind.shortLabel));
    return refuse();
  }

  // finishedVideoAd() reports nothing without the type, so it is set before anything can end the
  // play.
  playingVideoAdType = kind.adType;
  std::invoke(kind.willPlay, adManager);
  // A reward left over from the last play would otherwise pay for this one.
  isGiveReward = _isFinishedVideoAd = false;
  _isPlayingVideoAd = true;
  // The clock starts with the request to show, so the time until the picture appears counts as
  // watching.
  if (&video == &reward) rewardStartTime = rt::milliseconds();
  logDebug(fmt::format("{}() @ {}再生開始", operation, kind.shortLabel));
  // The library's hide or display failure ends the play, whatever the show answers. A show that
  // raises an error sends neither, and the app would stay suspended for good.
  try {
    std::invoke(kind.show, extension);
  } catch (const std::exception& error) {
    logError(fmt::format("{}() @ 動画を表示できなかった: {}", operation, error.what()));
    finishedVideoAd(VideoAdResult::FAILED);
  }
}

// Some networks never report the reward, so whoever has watched long enough gets it anyway.
void AppLovinMax::checkForceGiveReward() {
  // The start is taken out, so a second closing event finds none. An interstitial has none to
  // begin with and returns below. Exactly FORCE_REWARDED_SEC seconds are enough.
  const auto start = std::exchange(rewardStartTime, std::nullopt);
  if (!start || rt::milliseconds() - *start < FORCE_REWARDED_SEC * 1000) return;
  logInfo(fmt::format(
      "checkForceGiveReward() @ 再生開始から{}秒経過していたのでリワード報酬を付与した。",
      FORCE_REWARDED_SEC));
  isGiveReward = true;
}

void AppLovinMax::finishedVideoAd(std::string_view result) {
  logDebug(fmt::format("finishedVideoAd() @ result:{}", result));
  _isFinishedVideoAd = true;
  _isPlayingVideoAd = false;
  rewardStartTime.reset();
  // A grace period may still be running if the play is ended in another way, and would report it
  // again.
  rewardCallbackDelayTimer.stop();

  // The type also marks a play not yet reported. A second ending event for the same video finds
  // null and stops, so AdManager hears of each play once.
  const auto type = std::exchange(playingVideoAdType, std::nullopt);
  if (!type) return;
  Video& video = type == AdType::REWORDED_VIDEO ? reward : interstitial;
  std::invoke(video.kind.finished, adManager, result);
  load(video);
}

// ---- The banner and the rectangle

void AppLovinMax::setUseHeaderBanner(bool useHeader) {
  useHeaderBanner = useHeader;
  // The position is given at creation, so moving the banner means creating it again. That leaves
  // it hidden, and the caller has to show it. Before the SDK is ready only the flag is kept, for
  // didInitializeSdk() to use.
  createBanner();
}

void AppLovinMax::createBanner() {
  if (!checkReady(adUnitIdBN)) return;
  extension->createBanner(*adUnitIdBN, useHeaderBanner ? MaxAdViewPosition::TOP_CENTER
                                                       : MaxAdViewPosition::BOTTOM_CENTER);
  extension->hideBanner(*adUnitIdBN);
}

void AppLovinMax::showBanner() {
  if (requireReady("showBanner", adUnitIdBN)) extension->showBanner(*adUnitIdBN);
}

void AppLovinMax::hideBanner() {
  if (requireReady("hideBanner", adUnitIdBN)) extension->hideBanner(*adUnitIdBN);
}

void AppLovinMax::showMRec(double width, int centerX, int centerY) {
  if (!requireReady("showMRec", adUnitIdMR)) return;
  // The width is passed on as a share of the display's: 320 of 640 gives 0.5.
  pctMrecWidth = width / main->displayWidth;
  if (extension->isUseStub()) {
    // The simulation draws on the stage, whatever the size of the window.
    mrecCenterX = centerX;
    mrecCenterY = centerY;
  } else {
    mrecCenterX = toScreen(centerX, Main::stageWidth, MainShori::originalDisplayWidth,
                           MainShori::screenResolutionX, MainShori::STAGE_WIDTH);
    mrecCenterY = toScreen(centerY, Main::stageHeight, MainShori::originalDisplayHeight,
                           MainShori::screenResolutionY, MainShori::STAGE_HEIGHT);
  }
  // The place stays in members, so that didLoad() can use it again without asking the page.
  placeAndShowMRec();
}

void AppLovinMax::placeAndShowMRec() {
  // Makes no test of its own. showMRec() has made one, and didLoad() calls this only for an event
  // of this very unit.
  extension->updateMRecPosition(*adUnitIdMR, pctMrecWidth, mrecCenterX, mrecCenterY);
  extension->showMRec(*adUnitIdMR);
}

void AppLovinMax::hideMRec() {
  if (requireReady("hideMRec", adUnitIdMR)) extension->hideMRec(*adUnitIdMR);
}

void AppLovinMax::showDebugger() {
  // This and the three below ask only for the wrapper, so they reach it while the SDK is still
  // starting. Without a wrapper they do nothing, and isMuted() answers false.
  if (extension) extension->showMediationDebugger();
}

bool AppLovinMax::isMuted() const { return extension && extension->isMuted(); }

void AppLovinMax::setMute(bool enable) {
  if (extension) extension->setMute(enable);
}

void AppLovinMax::setCreativeDebuggerEnabled(bool enable) {
  if (extension) extension->setCreativeDebuggerEnabled(enable);
}

// ---- The library's events

AppLovinMax::Video* AppLovinMax::videoOf(const MaxEvent& event) {
  // A missing id is an empty optional and equals no string, so no event is taken for a unit the
  // server didn't name. Null stands for the banner, the rectangle and unknown units.
  if (event.adUnitID == adUnitIdIS) return &interstitial;
  return event.adUnitID == adUnitIdRV ? &reward : nullptr;
}

void AppLovinMax::logEvent(const MaxEvent& event) const {
  if (event.type == MaxEvent::DID_INITIALIZE_SDK || event.type == MaxEvent::DID_PAY_REVENUE) return;
  logDebug(fmt::format(
      "{}() @ AdUnitID: {}, AdNetwork: {}, DspName: {}, CreativeId: {}, Placement: {}", event.type,
      event.adUnitID, event.adNetworkName, event.dspName, event.creativeId, event.placement));
  if (event.type == MaxEvent::DID_FAIL_TO_LOAD || event.type == MaxEvent::DID_FAIL_TO_DISPLAY) {
    logDebug(fmt::format("{}() @ ErrorCode: {}, ErrorMessage: {}", event.type, event.errorCode,
                         event.errorMessage));
  }
}

void AppLovinMax::didLoad(const MaxEvent& event) {
  if (Video* video = videoOf(event)) {
    onLoaded(*video, true);
    logInfo(withNetwork(fmt::format("{}動画のロードが完了した。", video->kind.shortLabel), event));
  } else if (event.adUnitID == adUnitIdBN) {
    logDebug("didLoad() @ バナーのロードが完了した。");
    isLoadedBanner = true;
  } else if (event.adUnitID == adUnitIdMR) {
    logDebug("didLoad() @ MRec のロードが完了した。");
    isLoadedMRec = true;
    // A page may have asked before the rectangle had loaded, so it is placed and shown now.
    if (adManager.isShownRectan()) placeAndShowMRec();
  }
}

// The library reloads the banner and the rectangle by itself.
void AppLovinMax::didFailToLoad(const MaxEvent& event) {
  if (Video* video = videoOf(event)) {
    onLoaded(*video, false);
    logError(withNetwork(fmt::format("{}動画のロードに失敗した。", video->kind.shortLabel), event));
  } else if (event.adUnitID == adUnitIdBN) {
    logError(withNetwork("バナーの読み込みに失敗した。", event));
    isLoadedBanner = false;
  } else if (event.adUnitID == adUnitIdMR) {
    logError(withNetwork("MRec の読み込みに失敗した。", event));
    isLoadedMRec = false;
  }
}

void AppLovinMax::didDisplay(const MaxEvent& event) {
  if (const Video* video = videoOf(event)) {
    logInfo(withNetwork(fmt::format("{}動画が表示された。", video->kind.shortLabel), event));
  }
}

void AppLovinMax::didClick(const MaxEvent& event) {
  const Video* video = videoOf(event);
  if (!video) return;
  logInfo(withNetwork("広告がクリックされた。", event));
  // A click on a rewarded video counts as earning the reward, whether or not the network reports
  // one.
  isGiveReward = video == &reward;
  adManager.tapVideoAdCallback();
}

void AppLovinMax::didHide(const MaxEvent& event) {
  // Must come before the result is chosen, since it may set isGiveReward.
  checkForceGiveReward();
  const Video* video = videoOf(event);
  if (!video) return;
  logInfo(withNetwork(fmt::format("{}動画が閉じられた。", video->kind.shortLabel), event));
  if (video == &interstitial) return finishedVideoAd(VideoAdResult::FINISHED);
  // The reward is looked at when the timer fires, so a report that comes within the second still
  // turns CANCELED into FINISHED. Until then the video counts as playing, and another play is
  // refused.
  rewardCallbackDelayTimer.start(REWARD_GRACE_MSEC, [this] {
    finishedVideoAd(isGiveReward ? VideoAdResult::FINISHED : VideoAdResult::CANCELED);
  });
}

void AppLovinMax::didFailToDisplay(const MaxEvent& event) {
  checkForceGiveReward();
  if (!videoOf(event)) return;
  logError(withNetwork("動画の表示に失敗した。", event));
  // If the reward was earned before the failure, or the video had run long enough, the player
  // keeps it.
  finishedVideoAd(isGiveReward ? VideoAdResult::FINISHED : VideoAdResult::FAILED);
}

void AppLovinMax::didRewardUser(const MaxEvent& /*event*/) {
  logInfo("didRewardUser() @ リワード報酬が付与された。");
  // Only noted here. The result goes out when the video closes or fails to display.
  isGiveReward = true;
}

void AppLovinMax::didAdExpanded(const MaxEvent& /*event*/) {
  logDebug("didAdExpanded() @ 広告が表示された。");
}

void AppLovinMax::didAdCollapsed(const MaxEvent& /*event*/) {
  logDebug("didAdCollapsed() @ 広告が非表示になった。");
}

void AppLovinMax::didPayRevenue(const MaxEvent& event) {
  const double revenue = event.revenue();
  // A NaN or an infinity would spoil any total it was added to, so neither service is sent one.
  if (!std::isfinite(revenue)) return;
  main->mainShori->firebase->logAdImpression(event.adUnitID, event.adFormat, event.adNetworkName,
                                             revenue);
  main->mainShori->tenjin->addAdRevenue(revenue, "USD");
}
