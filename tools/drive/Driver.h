#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Console.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"

namespace drive {

// The app did not do what was expected. The text says what was expected and what was found.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  rt::Platform platform = rt::Platform::Desktop;
  std::optional<rt::PixelSize> screen;  // A usual one for the platform when absent.
  std::optional<double> dpi;            // The screen's density; a usual one when absent.
  std::uint32_t seed = 1;
  std::filesystem::path dataDirectory;  // A fresh temporary folder when empty.
  std::filesystem::path outDirectory = ".";
  std::vector<std::filesystem::path> extraArtFolders;
  bool echoLog = false;
  bool keepLog = true;  // Off, for runs too long to keep every line, log() stays empty.
  // Every frame is drawn as the window draws it, and those in which nothing changed are walked as
  // well, to find a change that display objects did not count (see rt::Renderer).
  bool drawEachFrame = false;
  std::filesystem::path applicationDirectory;  // The shipped assets when empty.
  std::chrono::milliseconds networkPatience = rt::HeadlessHost::Options{}.networkPatience;
};

// A finger and an eye on an app that runs on the headless host. It never calls a handler or sets a
// field. Names and points are written as docs/play-scripts.md says. Whatever cannot be done throws
// Failure, and what the app throws passes through. GameDriver adds what needs the game itself.
class Driver {
 public:
  static constexpr int PATIENCE = 2400;  // The frames that a wait lasts unless told otherwise.

  Driver(rt::Runtime::RootFactory makeRoot, Options options = {});
  virtual ~Driver();

  // The device, with its clock, its save folder and its stand-ins, lasts from one run to the next.
  rt::HeadlessHost& host() { return host_; }
  // Read at every start.
  rt::Settings& settings() { return settings_; }

  // Builds the root object, and runs no frame yet. A run that is under way is quit first.
  void start();
  // Ends the app as closing its window does. Nothing happens when it is not running.
  void quit();
  // Ends it without a word, as a crash does.
  void kill();
  bool running() const { return runtime_ != nullptr; }
  rt::Runtime& runtime() const;
  rt::Stage& stage() const { return runtime().stage(); }

  void wait(int frames = 1);
  // Runs frames until the condition holds, and tells whether it came to hold in time.
  [[nodiscard]] bool waitFor(const std::function<bool()>& condition, int frames = PATIENCE);
  // The same, but fails with "expected <expectation> within N frames".
  void until(std::string_view expectation, const std::function<bool()>& condition,
             int frames = PATIENCE);
  void untilVisible(std::string_view name, int frames = PATIENCE);
  void untilHidden(std::string_view name, int frames = PATIENCE);

  // Null when nothing has that name.
  rt::DisplayObject* lookUp(std::string_view name);
  template <class T = rt::DisplayObject>
  T& find(std::string_view name) {
    if (auto* found = dynamic_cast<T*>(lookUp(name))) return *found;
    throwNotFound(name, typeid(T));
  }
  // An object that has left the stage is not visible. A name that means nothing is a failure.
  bool visible(std::string_view name);
  // What a text field shows.
  std::string text(std::string_view name);
  // "NAME", "NAME+10,-40" or "@-120,35", in stage coordinates.
  rt::Point point(std::string_view where);

  // Each of these three is one pointer event and then 2 frames.
  void press(rt::Point at);
  void move(rt::Point to);
  void release();
  void tap(rt::Point at);
  void tap(std::string_view where) { tap(point(where)); }
  void drag(const std::vector<rt::Point>& path);
  void flick(rt::Point from, rt::Point offset);
  // The frames that pass after each tap, drag and flick.
  void setGap(int frames) { gap_ = frames; }
  void back();
  // Into the input field that has the focus.
  void type(std::string_view text);
  // The app loses the focus, that much time passes, and it comes back.
  void away(double seconds);

  // What the player sees now, at the screen's size.
  std::vector<rt::Argb> pixels();
  // The same as a PNG file in the out folder.
  void shot(const std::filesystem::path& file);
  // The shown objects under the named one or the stage, one a line.
  std::string tree(std::string_view name = {});

  // The class names of the sounds started since the last call.
  std::vector<std::string> takeSounds();
  // Every line logged, over all runs. Whether a line holds that text fails if the log is not kept.
  const std::vector<std::string>& log() const { return log_; }
  bool logged(std::string_view text) const;
  // The "<ERROR>" lines since the last call, but for those that hold an allowed text.
  std::vector<std::string> takeErrors();
  void allowError(std::string text) { allowedErrors_.push_back(std::move(text)); }

 protected:
  // Every frame passes through here, so that a benchmark can draw and time it.
  virtual void runFrame();
  // Where names are looked up first, and whose coordinates "@" means. Null when there is none.
  virtual rt::Sprite* currentBox() const { return nullptr; }
  virtual rt::Sprite* currentScene() const { return nullptr; }

 private:
  [[noreturn]] void throwNotFound(std::string_view name, const std::type_info& type);
  void record(std::string_view line);
  void putDown(rt::Point at);
  void slide(rt::Point to, int moves);
  void lift();
  void drawFrame();

  rt::Runtime::RootFactory makeRoot_;
  Options options_;
  std::vector<std::string> log_;
  std::vector<std::string> errors_;
  std::vector<std::string> allowedErrors_;
  std::vector<std::string> sounds_;
  std::set<std::string, std::less<>> namesSeen_;
  int gap_ = 2;
  bool fingerDown_ = false;
  rt::ConsoleCapture capture_;
  rt::Settings settings_;
  rt::HeadlessHost host_;
  rt::Connection soundListener_;
  std::unique_ptr<rt::Runtime> runtime_;
  rt::Renderer frameRenderer_{rt::Renderer::StillFrames::Verified};
  std::vector<rt::Argb> framePixels_;
};

}  // namespace drive
