/*
 * Builds the game's managers, wires them together and enters the title scene. Afterwards it is
 * called back to decide whether an interstitial belongs between two scenes, and to choose what the
 * back key closes or leaves. The static sound functions reach the one registered instance, so they
 * can be used only once start() has made the sound master.
 */
#include "app/Main.h"

#include <fmt/core.h>

#include <utility>

#include "ads/AdManager.h"
#include "app/MainShori.h"
#include "framework/SceneController.h"
#include "framework/TextManager.h"
#include "framework/display/BitmapDataMaster.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/input/ButtonManager.h"
#include "framework/input/MyClickManager.h"
#include "framework/input/TapEffectManager.h"
#include "framework/sound/SoundDG.h"
#include "framework/sound/SoundMaster.h"
#include "game/Pro.h"
#include "game/Tables.h"
#include "game/play/GameScene.h"
#include "game/select/SelectScene.h"
#include "game/select/SelectTestScene.h"
#include "game/title/TitleScene.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "save/MySqlLite.h"
#include "services/MyDB.h"
#include "services/ServerAccessEvent.h"
#include "util/Device.h"
#include "util/DisplayInfo.h"
#include "util/Log.h"

namespace {

// The first theme is played without interstitials. After it one is due on every third result, or
// on any result once the last one is long enough ago.
constexpr int LAST_STAGE_WITHOUT_INTER_AD = 10;
constexpr int CLEARS_PER_INTER_AD = 3;
constexpr int SECONDS_PER_INTER_AD = 90;

void logInfo(std::string_view text) { Log::logInfo("Main", text); }

std::string_view kindOf(bool isVideoAd) { return isVideoAd ? "動画" : "静止"; }

}  // namespace

Main::Main()
    : domain(rt::Runtime::current().settings().domain()),
      titleSceneClass(sceneClassOf<TitleScene>()),
      mainShori(std::make_unique<MainShori>()),
      myDB(std::make_unique<MyDB>()) {
  // Only the first Main registers itself and starts; a later one stops here with no more than its
  // initialised members.
  if (_instance) return;
  _instance = this;
  try {
    start();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the pointer would be
    // left dangling without this.
    _instance = nullptr;
    throw;
  }
}

Main::~Main() {
  // A second Main that never started must not unregister the first.
  if (_instance == this) _instance = nullptr;
}

// The order carries weight: nearly every step uses something that an earlier one has made.
void Main::start() {
  rt::Stage& stage = rt::Runtime::current().stage();
  // Opened early, since myDB is given it further down.
  so = MySqlLite::getLocal(appPrefix, {}, "", Pro::judgeSave);
  mainShori->init();
  Device::display().setup(stage);
  keyListener = stage.keyPressed.connect([this](rt::KeyEvent& event) { keyDown(event); });
  setUpAds();
  setUpScenes();

  myClickManager = std::make_unique<MyClickManager>();
  pro = std::make_unique<Pro>(*this);
  pro->TEST_MODE = Pro::TestMode::Off;
  soundMaster = std::make_unique<SoundMaster>(this);
  SoundDG::regist();
  soundMaster->muteSet();
  bitmapDataMaster = std::make_unique<BitmapDataMaster>(*this);
  gameTables = std::make_unique<Tables>();
  textManager = std::make_unique<TextManager>();
  textManager->addFile("stageData.txt");
  textManager->addFile("storyData.txt");
  buttonManager = std::make_unique<ButtonManager>();
  mcInBmpDisposer = std::make_unique<McInBmpDisposer>();

  pro->createPlayData();
  myDB->_install(*so);

  // Nobody wants to wait a second for the title.
  sceneController->onetime_set_fps_ok_per(60);
  sceneController->onetime_set_fps_ok_sec(0.1);
  // Comes last because entering a scene may call interAdCheckCallback() and the sound functions,
  // which need what was made above.
  sceneController->toScene(titleSceneClass);
}

void Main::setUpAds() {
  adManager->useJishaZengamen();
  adManager->useJishaWall(rt::BitmapData::fromLibrary("JishaHaikei"),
                          rt::BitmapData::fromLibrary("JishaCloseBtn"),
                          rt::BitmapData::fromLibrary("JishaTitle"));
  // The callbacks hold a bare pointer to this Main, so they must not be called after it is gone.
  adManager->useInterAdMC(std::bind_front(&Main::interAdStartCallback, this),
                          std::bind_front(&Main::interAdEndCallback, this));
  adManager->setHouchiOn(false);
  adManager->setChudanFukkiOn(false);
  adManager->setNetworkWatcher(true, titleSceneClass);
}

// Needs adManager, which the controller takes by reference. The callback given here reads pro,
// which start() makes only later, so no scene may be entered in between.
void Main::setUpScenes() {
  sceneController = std::make_unique<SceneController>(
      *this, *adManager, std::bind_front(&Main::interAdCheckCallback, this));
  // The standing values; start() gives the title scene a lower pair through the onetime_ calls.
  sceneController->set_fps_ok_per(80);
  sceneController->set_fps_ok_sec(1);
  sceneController->registScence(sceneClassOf<TitleScene>());
  sceneController->registScence(sceneClassOf<SelectScene>());
  sceneController->registScence(sceneClassOf<GameScene>());
  sceneController->registScence(sceneClassOf<SelectTestScene>());
}

void Main::playSE(std::string_view name) { _instance->soundMaster->playSE(name); }

void Main::playBGM(std::string_view name) { _instance->soundMaster->playBGM(name); }

// Returns true when an interstitial is to be shown between the two scenes. The order of the tests
// matters, because the later ones change the state in pro: the clear flag is spent when it is
// read, and the count of clears when an advertisement is due.
bool Main::interAdCheckCallback(std::optional<SceneClass> maeScene, SceneClass tugiScene) {
  logInfo("************** interAdCheckCallback ***************");
  logInfo("前のシーン: " + (maeScene ? maeScene->name() : "null"));
  logInfo("次のシーン: " + tugiScene.name());
  logInfo(fmt::format("前回インステ表示してからのシーンチェンジ数: {}",
                      adManager->getLastInterChangeCnt()));
  logInfo(fmt::format("前回インステ表示してから経過した秒数: {}", adManager->getLastInterSec()));
  logInfo(
      fmt::format("前回リワード表示してから経過した秒数: {}", adManager->getLastRewardVideoSec()));

  // There is no earlier scene at the launch. This return and the next leave the clear flag alone,
  // so a clear not yet judged still counts at a later change.
  if (!maeScene || maeScene == titleSceneClass || tugiScene == titleSceneClass) return false;
  if (maeScene == sceneClassOf<SelectScene>() && tugiScene == sceneClassOf<GameScene>()) {
    return false;
  }
  // Read and cleared in one step, so that a clear is judged once, even when a test below then
  // turns it down.
  if (!std::exchange(pro->stageClearFlg, false)) return false;
  // Stage 10 is still turned down here, and stage 11 is the first that can pass.
  if (pro->getStageSelectNo() <= LAST_STAGE_WITHOUT_INTER_AD) return false;

  // Two clears and 40 seconds are not enough; three clears and 40 seconds are, and so are one
  // clear and 95 seconds.
  const bool due = pro->stageClearNum >= CLEARS_PER_INTER_AD ||
                   adManager->getLastInterSec() >= SECONDS_PER_INTER_AD;
  // Otherwise the count is kept, so that it can reach the limit over several results.
  if (due) pro->stageClearNum = 0;
  return due;
}

// One press does one thing: it closes the first open advertisement found, and leaves the scene
// only if there is none. From the game it leads to the selection and from there to the title,
// where it does nothing.
void Main::keyDown(rt::KeyEvent& event) {
  // On Android this keeps the back key from leaving the app.
  event.defaultPrevented = true;
  if (event.key != rt::Key::Back) return;
  // A phone's video keeps the key to itself. Leaving the box under the simulated one would lose
  // the reward.
  if (adManager->isPlayingVideoAd()) return;

  if (adManager->isShownJishaZengamen()) {
    adManager->closeJishaZengamen();
  } else if (adManager->isShownInterAdMC()) {
    adManager->closeInterAdMC();
  } else if (adManager->isShownJishaWall()) {
    adManager->closeJishaWall();
  } else if (sceneController->getStartClass() == sceneClassOf<SelectScene>()) {
    sceneController->toScene(sceneClassOf<TitleScene>());
  } else if (sceneController->getStartClass() == sceneClassOf<GameScene>()) {
    sceneController->toScene(sceneClassOf<SelectScene>());
  }
}

// This and the callbacks after it only write to the log and change nothing in the game.
void Main::appStartCallback() { logInfo("appStartCallback() @ アプリ起動。"); }

void Main::interAdStartCallback(bool isVideoAd, std::optional<std::string_view> kubun) {
  logInfo(fmt::format("interAdStartCallback() @ {}インステ開始。 区分: {}", kindOf(isVideoAd),
                      kubun.value_or("null")));
}

void Main::interAdEndCallback(bool isVideoAd, std::optional<std::string_view> kubun) {
  logInfo(fmt::format("interAdEndCallback() @ {}インステ終了。 区分: {}", kindOf(isVideoAd),
                      kubun.value_or("null")));
}

void Main::activateCallback() { logInfo("activateCallback() @ アプリ復帰。"); }

void Main::deactivateCallback() { logInfo("deactivateCallback() @ アプリ中断。"); }

void Main::exitCallback() { logInfo("exitCallback() @ アプリ終了。"); }

void Main::rebootCallback() { logInfo("rebootCallback() @ ゲーム再起動。"); }

void Main::serverTimeUpdatedCallback(const ServerAccessEvent& event) {
  logInfo("serverTimeUpdatedCallback() @ サーバー時刻更新: " + event.data);
}
