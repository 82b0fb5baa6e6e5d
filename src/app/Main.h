#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/SceneClass.h"
#include "runtime/display/Sprite.h"

namespace rt {
struct KeyEvent;
}

class AdManager;
class BaseSharedObject;
class BitmapDataMaster;
class ButtonManager;
class DataIkouPop;
class MainShori;
class McInBmpDisposer;
class MyClickManager;
class MyDB;
class Pro;
class SceneController;
class SoundMaster;
class Tables;
class TapEffectManager;
class TextManager;
struct ServerAccessEvent;

// The entry object: the parent of every scene and overlay, and the place where all other code finds
// the long-lived managers. Its constructor starts the game.
class Main : public rt::Sprite {
 public:
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 1120;

  Main();

  // Null before the constructor's body has begun, and again once the game has ended.
  static Main* getInstance() { return _instance; }

  static void playSE(std::string_view name);
  static void playBGM(std::string_view name);

  // Whether this scene change may show an interstitial. Asking consumes the clear mark.
  bool interAdCheckCallback(std::optional<SceneClass> maeScene, SceneClass tugiScene);
  void keyDown(rt::KeyEvent& event);

  // Milestones of the app's life. They only write to the log.
  void appStartCallback();
  void interAdStartCallback(bool isVideoAd, std::optional<std::string_view> kubun);
  void interAdEndCallback(bool isVideoAd, std::optional<std::string_view> kubun);
  void activateCallback();
  void deactivateCallback();
  void exitCallback();
  void rebootCallback();
  void serverTimeUpdatedCallback(const ServerAccessEvent& event);
  void _ad_disp_ok() {}
  void _ad_disp_ng() {}

  int displaynHeight() const { return displayHeight; }
  void setDisplaynHeight(int height) { displayHeight = height; }

  const int appID = 178;
  const std::string appName = "Tavilune -タヴィルーン-";
  const std::string appPrefix = "box";
  const std::string tagName = "Tavilune";
  // The path of the app's landing page on the application server.
  const std::string scheme = "qv-" + appPrefix;
  // The application server's host name, from the settings.
  const std::string domain;
  // Where a restart and a network error lead.
  const SceneClass titleSceneClass;

  // True while the app is suspended. Per-frame code skips its step meanwhile.
  bool chudanFlg = false;
  int fps = 24;
  // Coming back after this long restarts the game at the title.
  unsigned rebootMinutes = 15;
  // The visible area in stage units, centred on the stage.
  int displayWidth = stageWidth;
  int displayHeight = stageHeight;
  int displayHeightMax = 1270;

  std::shared_ptr<BaseSharedObject> so;
  std::unique_ptr<MainShori> mainShori;
  std::unique_ptr<MyDB> myDB;
  std::unique_ptr<AdManager> adManager;
  std::unique_ptr<SceneController> sceneController;
  std::unique_ptr<MyClickManager> myClickManager;
  std::unique_ptr<Pro> pro;
  std::unique_ptr<SoundMaster> soundMaster;
  std::unique_ptr<BitmapDataMaster> bitmapDataMaster;
  std::unique_ptr<Tables> gameTables;
  std::unique_ptr<TextManager> textManager;
  std::unique_ptr<ButtonManager> buttonManager;
  std::unique_ptr<McInBmpDisposer> mcInBmpDisposer;
  // Stays empty: the game is played without tap ripples.
  std::unique_ptr<TapEffectManager> tapEffectManager;
  // Null until DataIkouPop::show first needs it.
  rt::Ref<DataIkouPop> dataIkouPop;

 protected:
  ~Main() override;

 private:
  void start();
  void setUpAds();
  void setUpScenes();

  inline static Main* _instance = nullptr;

  rt::Connection keyListener;
};
