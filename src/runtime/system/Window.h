#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/render/Renderer.h"
#include "runtime/system/Host.h"

struct SDL_KeyboardEvent;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace rt {

class BitmapData;
class Runtime;
class Stage;

// The desktop window: it shows the stage, and turns the system's events into the stage's.
class Window {
 public:
  // Hidden until show(). Throws Error when there is no display.
  explicit Window(const std::string& title);
  ~Window();

  void setIcon(const BitmapData& icon);
  void show();

  PixelSize pixelSize() const;
  PixelSize screenSize() const;
  std::optional<double> dpi() const;
  static std::string clipboard();

  // Waits that long at most for an event, and delivers all that have come. Answers whether any
  // came.
  bool deliverEvents(Runtime& runtime, std::chrono::milliseconds patience);
  // Sends the screen only what has changed.
  void draw(const Runtime& runtime);

 private:
  // Starts SDL, and ends it after everything else here.
  struct Video {
    Video();
    ~Video();
  };

  void deliver(Runtime& runtime, const SDL_Event& event);
  void deliverWindowEvent(Runtime& runtime, const SDL_WindowEvent& event);
  void deliverKey(Stage& stage, const SDL_KeyboardEvent& event);
  Point toStage(const Stage& stage, int x, int y) const;
  void press(Stage& stage, Point at);
  void move(Stage& stage, Point to);
  void release(Stage& stage, Point at);
  void leave(Stage& stage);
  void followFocus(const Stage& stage);

  Video video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  Renderer renderer_;
  std::vector<Argb> ownPixels_;  // Only for a screen whose format the renderer cannot draw in.
  bool pressed_ = false;
  bool pointerOnStage_ = false;
};

}  // namespace rt
