/*
 * Runs scene changes as a state machine stepped by frame listeners. toScene and the standby
 * returns queue departed scenes in beforeScenes, addScene shifts the current one to standby, and
 * all set target and close the curtain. stepChange then swaps the scenes behind it, waits for the
 * frame rate gate, the network popup and a possible interstitial, and ends in finishChange.
 * showInterNow runs a shorter sequence through interNowStep on the same curtain and wait counters,
 * so beginChange stops that step before starting its own.
 */
#include "framework/SceneController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "framework/DebugOverlay.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/MySoundManager.h"
#include "framework/sound/SoundMaster.h"
#include "runtime/display/Bitmap.h"
#include "runtime/system/Clock.h"
#include "save/DataIkouPop.h"
#include "save/MySqlLite.h"
#include "services/MyOptIn.h"
#include "util/Log.h"

namespace {

constexpr int NETWORK_POP_X = 320;
constexpr int NETWORK_POP_Y = 480;
constexpr double BLACK_BAR_HEIGHT = 150;
constexpr int TAKE_APART_LIMIT = 500;

// Cross-casts from the clip to the contract; a clip that is no IFScene would throw std::bad_cast.
IFScene& contractOf(rt::MovieClip& scene) { return dynamic_cast<IFScene&>(scene); }

rt::Ref<rt::Sprite> makeBlackBar(double y) {
  auto bar = rt::make<rt::Sprite>();
  auto& black = bar->addChild(rt::make<rt::Bitmap>(rt::BitmapData::filled(50, 50, 0xFF000000)));
  black.setWidth(Main::stageWidth);
  black.setHeight(BLACK_BAR_HEIGHT);
  bar->setY(y);
  return bar;
}

}  // namespace

// The type of the save object is examined here once: if it is not a MySqlLite, so_sql stays null
// and swapScenes makes no backup.
SceneController::SceneController(Main& main, AdManager& adManager,
                                 InterAdCheck interAdCheckCallback)
    : loading(rt::make<Loading>()),
      main(main),
      adManager(adManager),
      so_sql(dynamic_cast<MySqlLite*>(main.so.get())),
      interAdCheckCallback(std::move(interAdCheckCallback)) {
  loading->changeToLoading();
  blackObiDisplay();
  networkStep.start();
}

std::optional<SceneClass> SceneController::getStartClass() const {
  return is_start ? target.sceneClass : std::nullopt;
}

rt::MovieClip* SceneController::getStartScene() const {
  return is_start ? target.scene.get() : nullptr;
}

std::optional<SceneClass> SceneController::getBeforeClass() const {
  return taiki.sceneClass ? taiki.sceneClass : beforeClass;
}

rt::MovieClip* SceneController::getParentScene(const rt::DisplayObject& displayObject) const {
  if (!target.sceneClass || !isRegistered(*target.sceneClass)) return nullptr;
  // The climb starts at the parent, so the object itself is not tested. The match is by exact
  // class, which is also what justifies the downcast.
  for (rt::Sprite* ancestor = displayObject.parent(); ancestor; ancestor = ancestor->parent()) {
    if (target.sceneClass->isClassOf(*ancestor)) return static_cast<rt::MovieClip*>(ancestor);
  }
  return nullptr;
}

bool SceneController::isRegistered(SceneClass sceneClass) const {
  return std::ranges::find(sceneArr, sceneClass) != sceneArr.end();
}

void SceneController::toScene(SceneClass sceneClass) {
  trace("toScene() @ " + sceneClass.name());
  changeDiv = Change::Ordinary;
  leaveTarget();
  // An ordinary change gives up both standby levels too; leave ignores an empty slot.
  leave(std::exchange(taiki, {}).scene);
  leave(std::exchange(taiki2, {}).scene);
  target = {sceneClass};

  if (toFailedScene) {
    // The change that the network error interrupted still holds the curtain, and opens on this.
    buildTarget();
    // buildTarget has just added the new scene, so the curtain has to be raised over it again.
    loading->raiseToTop();
  } else {
    beginChange();
  }
}

void SceneController::addScene(SceneClass sceneClass) {
  if (taiki2.scene) throw std::logic_error("★ERROR:addSceneは二回まで！！！");

  // While the curtain is still closing there is no scene to keep, and only the target changes.
  if (target.scene) {
    changeDiv = Change::AddScene;
    beforeClass = target.sceneClass;
    // With A on standby and B current, adding C makes taiki2 A, taiki B and, below, target C.
    taiki2 = std::exchange(taiki, target);
    contractOf(*taiki.scene)._taiki();
  }
  target = {sceneClass};
  beginChange();
}

void SceneController::toTaikiFukki() {
  // During a change whose target is not built yet, target.scene is null and the call does nothing.
  if (!target.scene || !taiki.scene) return;
  leaveTarget();
  // The inner exchange runs first: from taiki B and taiki2 A, the target becomes B, taiki becomes
  // A and taiki2 is emptied.
  returnTo(std::exchange(taiki, std::exchange(taiki2, {})));
}

void SceneController::toTaikiAndTaikiFukki() {
  if (!target.scene || !taiki2.scene) return;
  leaveTarget();
  // The newer standby scene is skipped over and deleted with the current one. beforeClass keeps
  // the class of the current one, since leave does not touch it.
  leave(std::exchange(taiki, {}).scene);
  returnTo(std::exchange(taiki2, {}));
}

void SceneController::returnTo(Slot standby) {
  // Return makes buildTarget reuse the kept scene instead of creating one, and makes finishChange
  // call _fukki instead of _start.
  changeDiv = Change::Return;
  target = std::move(standby);
  beginChange();
}

// A target that has not been built is simply replaced, and the previous scene stays what it was.
void SceneController::leaveTarget() {
  if (!target.scene) return;
  beforeClass = target.sceneClass;
  leave(target.scene);
}

void SceneController::leave(rt::Ref<rt::MovieClip> scene) {
  if (!scene) return;
  // The queue holds a reference, so the scene outlives its slot until swapScenes deletes it behind
  // the closed curtain.
  beforeScenes.push_back(scene);
  if (!toFailedScene) contractOf(*scene)._remove();
}

void SceneController::beginChange() {
  // From here until finishChange the getters for the started scene answer nothing, and a
  // suspension is not passed on to the scene.
  is_start = false;
  cm_disp_checkFlg = true;
  currentInterEventTag = InterAdType::SCENE_CHANGE;
  // Until some scene has been left, beforeClass is empty and the change is not counted.
  if (beforeClass) adManager.addSceneChangeCnt();
  // Decided once, at the start, so that the curtain can show the matching face. An advertisement
  // that becomes ready later in the change is not shown.
  showInterFlg = interAdCheckCallback && interAdCheckCallback(beforeClass, *target.sceneClass) &&
                 isInterAvailable();
  adManager.closeAllAdsAndJisha();

  // Zero means not set, and each one-time value replaces its default separately: a share of 0.5
  // set alone still uses the default window length.
  gate = FrameRateGate({onetimeGate.share > 0 ? onetimeGate.share : defaultGate.share,
                        onetimeGate.seconds > 0 ? onetimeGate.seconds : defaultGate.seconds},
                       rt::milliseconds());
  // The change takes the curtain over; showInterNow would otherwise open it under the swap.
  interNowStep.stop();
  changeStep.start();

  if (showInterFlg) {
    loading->changeToPreInter();
  } else {
    loading->changeToLoading();
  }
  closeCurtain();
  if (main.soundMaster) main.soundMaster->sm->no_play_del_all();
  // closeCurtain has put the curtain on the stage again, so the bars are raised over it.
  blackObiDisplay();
}

void SceneController::stepChange() {
  if (main.chudanFlg) return;
  // Counted before the fade-out test, so the frames of the closing curtain already fill the first
  // window, which began in beginChange.
  gate.countFrame();
  if (loading->isFadingOut()) return;
  // Not tied to the closed frame itself, which may have gone by during a suspension.
  if (!curtainHeld) swapScenes();

  if (!gate.passed()) {
    gate.judge(main.fps, rt::milliseconds());
    return;
  }
  if (isInterOnScreen()) return loading->keepFadeOut();

  if (needsNetworkFallback()) {
    adManager.openNetworkErrorPop(main, NETWORK_POP_X, NETWORK_POP_Y);
    // Besides steering toScene and leave, the flag makes needsNetworkFallback false, so this
    // change opens the popup once.
    toFailedScene = true;
  }
  if (adManager.isOpenNetworkErrorPop()) return loading->keepFadeOut();

  if (showInterFlg) {
    // At 60 fps this holds the curtain for 25 frames: one that begins the wait and 24 counted
    // ones.
    if (waitsForInter(main.fps / 2.5)) return;
    // While the advertisement is up, later frames stop at isInterOnScreen above. Once it has gone,
    // attemptInter answers false and the change finishes.
    if (attemptInter()) return loading->keepFadeOut();
  }
  finishChange();
}

void SceneController::swapScenes() {
  // The queue is emptied before the walk, so a scene left from within _delete waits for the next
  // swap instead of altering the list being walked.
  for (const auto& scene : std::exchange(beforeScenes, {})) deleteScene(*scene);
  for (const Slot* standby : {&taiki, &taiki2}) {
    // Standby scenes leave the display, but their slots still hold them for a later return.
    if (standby->scene) standby->scene->removeFromParent();
  }
  buildTarget();
  if (so_sql) so_sql->backupEXE();

  // Has to follow buildTarget, which adds the new scene to the same parent. It also sets
  // curtainHeld, which keeps stepChange from swapping twice.
  holdCurtain();
  if (beforeClass == main.titleSceneClass) main.mainShori->optIn->call();
  if (debugOverlay) debugOverlay->raiseToTop();
}

void SceneController::deleteScene(rt::MovieClip& scene) {
  // The scene tears itself down first, while its display tree is still whole.
  contractOf(scene)._delete();
  main.myClickManager->removeEventListenerAll(scene);
  if (autoDelFlg) takeApart(scene);
  scene.removeFromParent();
}

void SceneController::takeApart(rt::DisplayObject& object) {
  if (auto* clip = dynamic_cast<rt::MovieClip*>(&object)) clip->stop();
  // Pixels go with their last holder, so letting go of them is all that `disposeFlg` could ask.
  if (auto* bitmap = dynamic_cast<rt::Bitmap*>(&object)) bitmap->setBitmapData(nullptr);

  auto* container = dynamic_cast<rt::Sprite*>(&object);
  for (int removed = 0; container && container->numChildren() > 0; ++removed) {
    // The count is per container, not for the whole tree: one with 501 children keeps its last
    // child, while one with 500 is emptied.
    if (removed == TAKE_APART_LIMIT) {
      trace("<WARNING> takeApart() @ 子が多すぎるため中止します。");
      return;
    }
    // Index 0 each time, because removing a child moves the next one into its place. The child's
    // own subtree is taken apart before it is detached.
    takeApart(container->childAt(0));
    container->removeChild(container->childAt(0));
  }
}

void SceneController::buildTarget() {
  if (changeDiv != Change::Return) {
    const SceneClass sceneClass = *target.sceneClass;
    if (!isRegistered(sceneClass)) {
      throw std::logic_error("★ERROR:" + sceneClass.name() +
                             "はシーンコントローラーに登録されていません！！");
    }
    // exchange returns the old flag, so the callback runs once, just before the first scene is
    // constructed.
    if (!std::exchange(firstLoadFlg, true)) main.appStartCallback();
    target.scene = sceneClass.create();
  }
  main.addChild(target.scene);
  blackObiDisplay();
}

void SceneController::finishChange() {
  openCurtain();
  // Stopped before the scene starts: if _start begins another change, beginChange starts this step
  // again, and a later stop would cancel that change.
  changeStep.stop();
  if (main.so->torikomiSaikidou || main.so->data["dataikou"].toNumber() == 1) {
    DataIkouPop::show();
  } else {
    DataIkouPop::close();
  }

  trace("finishChange() @ " + target.sceneClass->name());
  // Set before the call for the same reason: a change begun in _start sets it back to false, and
  // that must stand.
  is_start = true;
  // The scene may begin another change from in here.
  if (changeDiv == Change::Return) {
    contractOf(*target.scene)._fukki();
  } else {
    contractOf(*target.scene)._start();
  }
  // Cleared after the start, so a one-time demand made in _start applies just to a change begun
  // there.
  onetimeGate = {};
  toFailedScene = false;
}

void SceneController::closeCurtain() {
  // Lets the first step after the closing frames do its work behind the curtain, even if an
  // earlier change had already held it.
  curtainHeld = false;
  main.addChild(loading);
  loading->startFadeOut();
}

void SceneController::holdCurtain() {
  curtainHeld = true;
  main.addChild(loading);
  blackObiDisplay();
  loading->keepFadeOut();
  // The curtain has just been raised, so an advertisement already on show is brought above it
  // again.
  if (adManager.isShownInterAdMC()) adManager.keepTopInterAdMC();
}

void SceneController::openCurtain() {
  // Both callers share this wait, so it is reset here for the next interstitial to begin from the
  // start.
  inter_hairu_flg = InterWait::NotBegun;
  inter_hairu_cnt = 0;
  // If another change closes the curtain before it is fully open, the callback stays stored until
  // it is replaced by the next fade-in.
  loading->startFadeIn(lifetime.guard([this] { adManager.unHideAllAds(); }));
}

bool SceneController::isInterAvailable() const {
  return !adManager.isSinsaMode() && !adManager.isNoAdMode() && !adManager.isShownInterAdMC() &&
         (adManager.isReadyInterstitial() || adManager.isReadyInterAdRectan());
}

bool SceneController::isInterOnScreen() const {
  return adManager.isShownInterAdMC() || adManager.isPlayingInterstitial();
}

// Gives the player a moment to read that an advertisement is coming.
bool SceneController::waitsForInter(double frames) {
  switch (inter_hairu_flg) {
    case InterWait::NotBegun:
      inter_hairu_flg = InterWait::Counting;
      inter_hairu_cnt = 0;
      return true;
    case InterWait::Counting:
      if (++inter_hairu_cnt >= frames) inter_hairu_flg = InterWait::Over;
      return true;
    case InterWait::Over: break;
  }
  return false;
}

// Answers whether something is now being shown. Only the first call of a change tries.
bool SceneController::attemptInter() {
  if (!std::exchange(cm_disp_checkFlg, false)) return false;

  // A ready video interstitial takes precedence; the rectangle is the second choice.
  if (adManager.isReadyInterstitial()) {
    adManager.playInterstitial(
        std::exchange(currentInterEventTag, {}),
        lifetime.guard([this](std::string_view result) { interstitialFinishedCallback(result); }),
        InterAdType::SCENE_CHANGE);
    return true;
  }
  if (adManager.isReadyInterAdRectan()) {
    adManager.showInterAdMC(InterAdType::SCENE_CHANGE);
    return true;
  }
  return false;
}

void SceneController::interstitialFinishedCallback(std::string_view result) {
  if (result == VideoAdResult::FINISHED || result == VideoAdResult::CANCELED) {
    adManager.callInterAdEndCallback();
    adManager.resetInterAdCondition();
  } else if (adManager.isReadyInterAdRectan()) {
    // The end callback is not called in this branch, because another advertisement takes the place
    // of the failed video.
    adManager.showInterAdMC(InterAdType::SCENE_CHANGE);
  } else {
    adManager.callInterAdEndCallback();
  }
}

void SceneController::showInterNow(std::string_view eventName) {
  // A running change decides about its own interstitial, so a request during it is dropped.
  if (changeStep.running() || !isInterAvailable()) return;
  // Arms the single attempt that attemptInter allows.
  cm_disp_checkFlg = true;
  currentInterEventTag = eventName;
  loading->changeToShowInterNow();
  adManager.hideAllAds();
  closeCurtain();
  interNowStep.start();
}

void SceneController::stepInterNow() {
  if (main.chudanFlg || loading->isFadingOut()) return;
  // The curtain is held without swapScenes, so the current scene stays in place.
  if (!curtainHeld) holdCurtain();
  if (isInterOnScreen()) return loading->keepFadeOut();

  // Unlike a change's wait, this one counts its first frame.
  if (waitsForInter(main.fps / 1.2 - 1)) return;
  if (attemptInter()) return loading->keepFadeOut();
  openCurtain();
  interNowStep.stop();
}

bool SceneController::needsNetworkFallback() const {
  // The failed scene itself is excluded, since a change to it would otherwise raise the popup
  // again for as long as the network is away.
  return adManager.isRegularNetworkCheck() && !adManager.isNetworkReachable() && !toFailedScene &&
         target.sceneClass != adManager.failedSceneClass() && !adManager.transitioningFailedScene();
}

void SceneController::checkNetwork() {
  // During a change stepChange makes this test itself, at the point where the curtain can be held.
  if (!loading->isShown() && needsNetworkFallback()) {
    adManager.openNetworkErrorPop(main, NETWORK_POP_X, NETWORK_POP_Y);
  }
}

void SceneController::_chudan() {
  networkStep.stop();
  if (!is_start) return;
  // Remembers which scene is told of the suspension. The reference is weak, so it does not keep a
  // deleted scene alive.
  chudanScene = target.scene.get();
  tellStartedScene(&IFScene::_chudan);
}

void SceneController::_active() {
  networkStep.start();
  // A scene that started after the suspension was never told of it, so it does not hear of the
  // resumption either.
  if (is_start && target.scene == chudanScene.get()) tellStartedScene(&IFScene::_active);
}

// A scene that fails here must not keep the rest of the app from suspending or resuming.
void SceneController::tellStartedScene(void (IFScene::*news)()) {
  try {
    (contractOf(*target.scene).*news)();
  } catch (const std::exception& error) {
    trace(error.what());
  }
}

void SceneController::blackObiDisplay() {
  if (!MainShori::kuroobiFlg) return;
  if (!blackTopMC) {
    // Each bar overlaps the visible area by a pixel, so that no seam shows.
    const double top = (Main::stageHeight - main.displayHeight) / 2.0;
    // With a stage 960 high of which 800 are displayed, top is 80: the upper bar spans -69 to 81
    // and the lower one starts at 879. The bars are built once and keep these positions.
    blackTopMC = makeBlackBar(top + 1 - BLACK_BAR_HEIGHT);
    blackBottomMC = makeBlackBar(top + main.displayHeight - 1);
  }
  main.addChild(blackTopMC);
  main.addChild(blackBottomMC);
}

void SceneController::set_debug_on(double x, double y) {
  // The overlay is created once; a further call moves it to the new position.
  if (!debugOverlay) debugOverlay = rt::make<DebugOverlay>();
  main.addChild(debugOverlay).setPosition({x, y});
}

void SceneController::stopPlayingClips(rt::DisplayObject& object) {
  if (auto* clip = dynamic_cast<rt::MovieClip*>(&object); clip && clip->isPlaying()) {
    clip->stop();
    stoppedClips.emplace_back(clip);
  }
  if (const rt::Sprite* container = object.asSprite()) {
    for (const auto& child : container->children()) stopPlayingClips(*child);
  }
}

void SceneController::trace(std::string_view text) const {
  if (USE_TRACE_FLG) Log::logInfo("SceneController", text);
}
