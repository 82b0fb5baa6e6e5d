#pragma once

#include <functional>
#include <string_view>

#include "ads/jisha/PageLoader.h"
#include "runtime/display/MovieClip.h"

class Main;

// An overlay round one of the maker's web pages, with a loading animation and a close button.
class PromotionPage : public rt::MovieClip {
 public:
  static constexpr std::string_view VERSION = "2.0.2";

  static std::string_view version() { return VERSION; }

  // Runs once for every close, and never for a failure.
  void setStopCallback(std::function<void(int flag)> callback) {
    stopCallback = std::move(callback);
  }
  void setCompleteCallback(std::function<void()> callback) {
    completeCallback = std::move(callback);
  }
  void setFailedCallback(std::function<void()> callback) { failedCallback = std::move(callback); }

  bool isStart() { return loader().isStart(); }
  void _chudan() { loader()._chudan(); }
  void _onActive() { loader()._onActive(); }
  // Takes the page out of the game, and forgets the callbacks.
  virtual void _remove();
  // The same, and the web view goes too. For a page that is being dropped.
  void release();

  // The loader's side.
  virtual void _complete();
  virtual void _error();

 protected:
  enum class Stat {
    STAT_NOT_COMMUNICATING = 0,
    STAT_CONNECTING = 1,
    STAT_SUCCESS = 2,
    STAT_FAILURE = 9
  };

  struct Size {
    double width;
    double height;
  };

  PromotionPage(Main& main, std::string_view closeButtonPath);

  // The whole screen in stage units, without the game's cap on its height.
  static Size visibleSize(const rt::Stage& stage);

  virtual PageLoader& loader() = 0;
  virtual void onClose() = 0;
  void park() { setPosition({-3000, -3000}); }
  void startLoadingAnimation();
  // Parks the page, stops the loader and reports the close.
  void stopWith(int flag);

  Main& main;
  rt::MovieClip& anim_loading = child("anim_loading");
  Stat stat = Stat::STAT_NOT_COMMUNICATING;

 private:
  std::function<void(int)> stopCallback;
  std::function<void()> completeCallback;
  std::function<void()> failedCallback;
  rt::Connection closeListener;
};
