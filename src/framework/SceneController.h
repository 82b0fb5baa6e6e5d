#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FrameRateGate.h"
#include "framework/Loading.h"
#include "framework/SceneClass.h"
#include "runtime/system/FrameListener.h"

class AdManager;
class Main;
class MySqlLite;

// The one way from one screen to another. A change closes the curtain, swaps the scenes behind it,
// waits until frames come at speed again, shows an interstitial if one is due, and starts the new
// scene as the curtain opens.
class SceneController {
 public:
  // Whether the change from one class (none at start) to another may show an interstitial.
  using InterAdCheck = std::function<bool(std::optional<SceneClass>, SceneClass)>;

  SceneController(Main& main, AdManager& adManager, InterAdCheck interAdCheckCallback);

  // The gate wants this share of the nominal frames within a window of this length.
  void set_fps_ok_per(double percent = 80) { defaultGate.share = percent / 100; }
  void set_fps_ok_sec(double seconds = 0.5) { defaultGate.seconds = seconds; }
  // The same, until a scene next starts.
  void onetime_set_fps_ok_per(double percent = 80) { onetimeGate.share = percent / 100; }
  void onetime_set_fps_ok_sec(double seconds = 0.5) { onetimeGate.seconds = seconds; }

  // A change to a class that is not registered throws when the curtain has closed.
  void registScence(SceneClass sceneClass) { sceneArr.push_back(sceneClass); }
  // May be called at any moment, also from a scene's _start and during another change.
  void toScene(SceneClass sceneClass);

  // Nothing from the beginning of a change until the new scene starts.
  std::optional<SceneClass> getStartClass() const;
  rt::MovieClip* getStartScene() const;
  // The newer standby class if there is one, else the class that the last change left.
  std::optional<SceneClass> getBeforeClass() const;
  // The current scene, if the object lies inside it.
  rt::MovieClip* getParentScene(const rt::DisplayObject& displayObject) const;

  // Changes to a new scene and keeps the current one on standby. Throws for a third level.
  void addScene(SceneClass sceneClass);
  // Return to the newer and to the older standby scene. Without that scene they do nothing.
  void toTaikiFukki();
  void toTaikiAndTaikiFukki();
  std::optional<SceneClass> getTaikiClass() const { return taiki.sceneClass; }
  rt::MovieClip* getTaikiScene() const { return taiki.scene.get(); }
  std::optional<SceneClass> getTaikiAndTaikiClass() const { return taiki2.sceneClass; }
  rt::MovieClip* getTaikiAndTaikiScene() const { return taiki2.scene.get(); }

  // Shows an interstitial behind the curtain, if one is available, without changing the scene.
  void showInterNow(std::string_view eventName);
  // The end of a video interstitial, as a VideoAdResult.
  void interstitialFinishedCallback(std::string_view result);

  // The app is suspended, and has resumed.
  void _chudan();
  void _active();

  // Puts the black bars on top, if the lifecycle manager has switched them on.
  void blackObiDisplay();
  void set_scene_change_dispose(bool flag) { disposeFlg = flag; }
  // Shows the frame rate and the memory in use at that position.
  void set_debug_on(double x, double y);

  const rt::Ref<Loading> loading;
  // Also take a deleted scene's display tree apart.
  bool autoDelFlg = false;
  bool disposeFlg = false;
  bool USE_TRACE_FLG = false;

 private:
  enum class Change { Ordinary, AddScene, Return };
  enum class InterWait { NotBegun, Counting, Over };

  struct Slot {
    std::optional<SceneClass> sceneClass;
    rt::Ref<rt::MovieClip> scene;  // Null until it has been built.
  };

  bool isRegistered(SceneClass sceneClass) const;
  void leaveTarget();
  void leave(rt::Ref<rt::MovieClip> scene);
  void returnTo(Slot standby);
  void beginChange();
  void stepChange();
  void swapScenes();
  void deleteScene(rt::MovieClip& scene);
  void takeApart(rt::DisplayObject& object);
  void buildTarget();
  void finishChange();

  void closeCurtain();
  void holdCurtain();
  void openCurtain();

  bool isInterAvailable() const;
  bool isInterOnScreen() const;
  bool waitsForInter(double frames);
  bool attemptInter();
  void stepInterNow();

  bool needsNetworkFallback() const;
  void checkNetwork();
  void tellStartedScene(void (IFScene::*news)());

  void stopPlayingClips(rt::DisplayObject& object);
  void forgetStoppedClips() { stoppedClips.clear(); }
  void trace(std::string_view text) const;

  Main& main;
  AdManager& adManager;
  MySqlLite* const so_sql;
  const InterAdCheck interAdCheckCallback;
  std::vector<SceneClass> sceneArr;

  Slot target;
  Slot taiki;
  Slot taiki2;
  std::optional<SceneClass> beforeClass;
  // The scenes that have been left and wait for the curtain to close, to be deleted.
  std::vector<rt::Ref<rt::MovieClip>> beforeScenes;
  rt::WeakRef<rt::MovieClip> chudanScene;
  Change changeDiv = Change::Ordinary;
  bool curtainHeld = false;
  bool is_start = false;
  bool firstLoadFlg = false;
  bool toFailedScene = false;

  FrameRateGate gate;
  FrameRateGate::Demand defaultGate{.share = 0.8, .seconds = 0.5};
  FrameRateGate::Demand onetimeGate;

  bool showInterFlg = false;
  bool cm_disp_checkFlg = false;  // The interstitial has yet to be attempted.
  std::string currentInterEventTag;
  InterWait inter_hairu_flg = InterWait::NotBegun;
  int inter_hairu_cnt = 0;

  rt::Ref<rt::Sprite> blackTopMC;
  rt::Ref<rt::Sprite> blackBottomMC;
  rt::Ref<rt::MovieClip> debugOverlay;
  std::vector<rt::Ref<rt::MovieClip>> stoppedClips;

  rt::FrameListener changeStep{[this] { stepChange(); }};
  rt::FrameListener interNowStep{[this] { stepInterNow(); }};
  rt::FrameListener networkStep{[this] { checkNetwork(); }};
  rt::Lifetime lifetime;
};
