/*
 * Carries the app through start, suspension, resume, restart and end. init() must come first: it
 * fetches the Main object that suspending and resuming work on, migrates the save, fits the
 * visible area to the screen, builds the services and only then connects the window's signals.
 * deactivate() and activate() mirror each other and share two flags: main->chudanFlg says that the
 * app is suspended, chudanSystemFlg that it suspended itself. The save carries the time of a
 * suspension to the next resume, which then either restarts at the title or considers an
 * interstitial.
 */
#include "app/MainShori.h"

#include <fmt/core.h>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/SceneController.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Sound.h"
#include "save/BaseSharedObject.h"
#include "save/Migration.h"
#include "services/MyAnalytics.h"
#include "services/MyFirebase.h"
#include "services/MyIDFA.h"
#include "services/MyNotifications.h"
#include "services/MyOptIn.h"
#include "services/MyPushNotifications.h"
#include "services/MyShare.h"
#include "services/MyTenjin.h"
#include "services/MyUMP.h"
#include "util/Color.h"
#include "util/Device.h"

namespace {

// recordSuspension() writes this in seconds when the app is suspended, not when it is launched,
// and isRebootDue() measures the absence from it.
constexpr std::string_view LAST_LAUNCH = "System.LastLaunch";
constexpr std::string_view PLAY_TIME_SEC = "System.PlayTimeSec";
constexpr std::string_view EVENT_USER_KUBUN = "System.EventUserKubun";

// Art made for a stage this short leaves a tall screen uncovered.
constexpr int SHORT_STAGE_HEIGHT = 960;

std::string banner(std::string_view title, bool fromSystem = false) {
  return fmt::format("_________________________ {}{} _________________________", title,
                     fromSystem ? "(システム呼び出し)" : "");
}

// A player who is thinking does not touch the screen, and may be listening to their own music.
void enterPlayModes() {
  // Needed at every resume as well as at the start, because deactivate() lets the device sleep
  // again.
  if (!Device::isIos()) return;
  rt::Host& host = rt::Runtime::current().host();
  host.setKeepAwake(true);
  host.setAudioMode(rt::AudioMode::Ambient);
}

}  // namespace

MainShori::MainShori()
    : SystemBaseClass("MainShori"),
      activatedDate(rt::epochMilliseconds()),
      soundStopper(rt::stopAllSounds) {
  // The first object built stays the registered one; a later one does not replace it.
  if (!_instance) _instance = this;
}

// The measurements are taken anew by the next game's init(); the switches are not.
MainShori::~MainShori() {
  // An object that was never registered must leave the shared switches of the registered one
  // alone.
  if (_instance != this) return;
  _instance = nullptr;
  chudanSystemFlg = kuroobiFlg = USE_FILL_BLACK = false;
}

std::string MainShori::getAppVerFromManifest() {
  return rt::Runtime::current().settings().version();
}

void MainShori::init(std::string_view lang, bool enableDebugLog) {
  main = Main::getInstance();
  isEnabledDebugLog = enableDebugLog;
  rt::Runtime& runtime = rt::Runtime::current();

  migration = std::make_unique<Migration>();
  // Migration comes before the reads below, so that they see the save in its migrated form.
  migration->migrate(main->so->data);
  flushDB();
  runtime.stage().setColor(Color::BLACK);
  if (getFromDB("install", 0).toNumber() == 0) setForDB(EVENT_USER_KUBUN, 1, true);
  vNo = getAppVerFromManifest();
  enterPlayModes();
  main->fps = static_cast<int>(runtime.frameRate());
  measureScreen();
  createServices(lang);

  // Connected last, so that a focus change cannot reach activate(), which uses the services
  // unchecked, before they exist.
  windowEvents.push_back(runtime.activated.connect([this] { activate(false); }));
  windowEvents.push_back(runtime.deactivated.connect([this] { deactivate(false); }));
  windowEvents.push_back(runtime.exiting.connect([this] { exit(); }));
}

void MainShori::measureScreen() {
  const rt::Host& host = rt::Runtime::current().host();
  STAGE_WIDTH = host.windowSize().width;
  STAGE_HEIGHT = host.windowSize().height;

  // A desktop window shows the stage and nothing more, so there the stage stands for the screen.
  const int screenX = Device::isWindows() ? Main::stageWidth : host.device().screenWidth;
  const int screenY = Device::isWindows() ? Main::stageHeight : host.device().screenHeight;
  screenResolutionX = screenX;
  screenResolutionY = screenY;

  // Cross-multiplied to compare the proportions of screen and stage without rounding. A 1536 x
  // 2048 screen is wider in shape than the stage (1310720 < 1720320), so the height stays 1120 and
  // the width grows to 1120 * 1536 / 2048 = 840.
  if (screenY * Main::stageWidth < screenX * Main::stageHeight) {
    main->displayWidth = Main::stageHeight * screenX / screenY;
  } else {
    // Integer division drops the fraction: a 1080 x 1920 screen gives 640 * 1920 / 1080 = 1137.
    main->displayHeight = Main::stageWidth * screenY / screenX;
  }
  originalDisplayWidth = main->displayWidth;
  originalDisplayHeight = main->displayHeight;

  // A 1170 x 2532 screen comes out at 1385 units and is cut to 1270, while originalDisplayHeight
  // keeps 1385.
  if (main->displayHeight > main->displayHeightMax) {
    main->displayHeight = main->displayHeightMax;
    // With the stage at 1120 the first test is false, so USE_FILL_BLACK alone decides. It has to
    // be set before init() to have an effect here.
    kuroobiFlg = Main::stageHeight == SHORT_STAGE_HEIGHT || USE_FILL_BLACK;
    if (kuroobiFlg) logInfo("init() @ 黒帯を使用します。");
  }
  // The resolutions are doubles, so the scale keeps its fraction: 1170 / 640 is about 1.83. The
  // shorter side is used, which the height cap leaves untouched on a tall screen.
  screenScale = main->displayWidth > main->displayHeight ? screenResolutionY / main->displayHeight
                                                         : screenResolutionX / main->displayWidth;
}

void MainShori::createServices(std::string_view lang) {
  main->adManager = std::make_unique<AdManager>(lang);
  share = std::make_unique<MyShare>();
  pushNotification = std::make_unique<MyPushNotifications>();
  pushNotification->initialize();
  notification = std::make_unique<MyNotifications>();
  analytics = std::make_unique<MyAnalytics>();
  firebase = std::make_unique<MyFirebase>();
  tenjin = std::make_unique<MyTenjin>();
  tenjin->updatePostbackConversionValue(true);
  idfa = std::make_unique<MyIDFA>();
  ump = std::make_unique<MyUMP>();
  // Last, because it may complete at once, and its completion uses the others.
  optIn = std::make_unique<MyOptIn>([this] { initAfterOptIn(); });
}

// optIn itself may still be null here, when the sequence completes inside the constructor of
// MyOptIn. Consent and the advertising identifier are read now rather than in createServices(),
// since they depend on the player's answers.
void MainShori::initAfterOptIn() {
  if (isDisposed) return;
  logInfo("initAfterOptIn() @ オプトイン完了後の初期化処理");
  firebase->initialize();
  tenjin->setOptInOut(ump->isConsentObtained());
  main->adManager->setup(idfa->idfa(), ump->canRequestAds());
}

void MainShori::deactivate(bool fromSystem) {
  if (isDisposed) return;
  logDebug(banner("アプリ中断", fromSystem));
  onDeactivate();
  // Set before the early return, so that a suspension by the app itself counts even when the
  // window has already lost focus. From then on only activate(true) resumes.
  if (fromSystem) chudanSystemFlg = true;
  // A second pass would count the same play time twice, and could save the lowered frame rate as
  // the one to restore.
  if (main->chudanFlg) {
    logDebug("deactivate() @ すでに中断しているのでスキップ。");
    return;
  }
  main->chudanFlg = true;

  rt::Runtime& runtime = rt::Runtime::current();
  if (Device::isIos()) runtime.host().setKeepAwake(false);
  if (main->so) recordSuspension();
  if (main->myClickManager) main->myClickManager->moveTimerStopAll();
  if (main->sceneController) main->sceneController->_chudan();
  if (main->soundMaster) {
    main->soundMaster->chudanBGM(true);
    main->soundMaster->chudanSEAll(true);
  }
  if (main->adManager) {
    main->adManager->onDeactivate();
    main->adManager->hideAllAds();
  }
  if (analytics) analytics->onDeactivate();
  if (optIn) optIn->onDeactivate();
  if (tenjin) tenjin->onDeactivate();
  main->deactivateCallback();

  rt::stopAllSounds();
  soundStopper.start();
  // Remembered before the rate drops to 0, because activate() restores it from here.
  main->fps = static_cast<int>(runtime.frameRate());
  runtime.setFrameRate(0);
}

void MainShori::recordSuspension() {
  // A clock that has been set back adds no play time.
  if (const auto played = rt::epochMilliseconds() - activatedDate; played >= 0) {
    // Whole seconds only: 90500 ms adds 90.
    setForDB(PLAY_TIME_SEC, getFromDB(PLAY_TIME_SEC, 0).toInt64() + played / 1000);
  }
  setForDB(LAST_LAUNCH, rt::epochSeconds(), true);
}

void MainShori::activate(bool fromSystem) {
  if (isDisposed) return;
  logDebug(banner("アプリ復帰", fromSystem));
  onActivate();
  // A window that regains focus during a video or the share sheet must not resume the game beneath
  // it.
  if (chudanSystemFlg && !fromSystem) {
    logDebug("activate() @ システム中断中なのでスキップ。");
    return;
  }
  if (!main->chudanFlg) {
    logDebug("activate() @ 中断していないためスキップ。");
    return;
  }
  main->chudanFlg = false;

  enterPlayModes();
  // Must stop before the music is replayed below, or it could silence it again.
  soundStopper.stop();
  rt::Runtime::current().setFrameRate(main->fps);
  // Play time counts from here, which leaves out the time spent suspended.
  activatedDate = rt::epochMilliseconds();
  main->activateCallback();

  optIn->onActivate();
  analytics->onActivate();
  tenjin->onActivate();
  pushNotification->checkAuthStatusUpdate();
  notification->cancelReservedNotifications();
  if (main->soundMaster) {
    main->soundMaster->rePlayBGM(true);
    main->soundMaster->rePlaySEAll(true);
  }
  if (main->adManager) {
    main->adManager->onActivate();
    main->adManager->unHideAllAds();
  }
  if (main->sceneController) main->sceneController->_active();

  // Checked while chudanSystemFlg still stands, so that returning from a long video does not
  // restart the game.
  if (isRebootDue()) {
    reboot(*main);
    return;
  }
  showInterAd();
  // Cleared last, because isRebootDue() and showInterAd() both read it to recognise the end of the
  // app's own suspension.
  if (fromSystem) chudanSystemFlg = false;
}

// With rebootMinutes at 15 a restart is due from 900 seconds on. A save with no recorded
// suspension reads 0 and never causes one, and a clock set back gives a negative difference, which
// is not due either.
bool MainShori::isRebootDue() const {
  const auto lastLaunch = getFromDB(LAST_LAUNCH, 0).toInt64();
  return !chudanSystemFlg && lastLaunch != 0 &&
         rt::epochSeconds() - lastLaunch >= std::int64_t{main->rebootMinutes} * 60;
}

// Ads and sounds of the running game are ended before the title scene is entered, so that none of
// them carry over into it.
void MainShori::reboot(Main& main) {
  logDebug(banner("ゲーム再起動"));
  main.rebootCallback();
  chudanSystemFlg = false;
  main.adManager->closeAllAdsAndJisha();
  main.adManager->reset();
  main.soundMaster->stopBGM();
  main.soundMaster->stopSEAll();
  main.sceneController->toScene(main.titleSceneClass);
}

// Shows an interstitial after a resume only if the player left the app, the opt-in is complete,
// the ad manager allows one and has it ready, and neither a full-screen house ad nor the loading
// display is up.
void MainShori::showInterAd() {
  AdManager* ads = main->adManager.get();
  if (chudanSystemFlg || !optIn->optInCompleted() || !ads) return;
  if (!ads->getChudanFukkiOn() || !ads->isReadyInterAdRectan()) return;
  if (ads->isShownJishaZengamen() || main->sceneController->loading->isShown()) return;
  ads->showInterAdMC(InterAdType::CHUDAN);
  main->sceneController->blackObiDisplay();
}

void MainShori::exit() {
  if (isDisposed) return;
  logDebug(banner("アプリ終了") + " ");
  Main& entry = *main;  // The base class is about to drop it.
  SystemBaseClass::exit();
  // The services are still owned by this object after the base class has let go of Main, so this
  // call stays valid.
  notification->dispose();
  entry.exitCallback();
  rt::Runtime::current().exit(0);
}
