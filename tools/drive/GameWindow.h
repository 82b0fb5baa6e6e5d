#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "drive/Process.h"
#include "drive/VirtualDisplay.h"

namespace drive {

// The program that players run, in a real window on a virtual display, with xdotool for a hand.
// Nothing of it can be seen but its log.
class GameWindow {
 public:
  // A screen of this size gives a window of exactly the stage's.
  static constexpr rt::PixelSize SCREEN{1280, 1245};

  explicit GameWindow(const std::filesystem::path& dataDirectory);

  // Clicks a stage point again and again, as an impatient player does, until the log gains a line
  // that holds the text.
  void clickUntilLogged(rt::Point at, std::string_view text);
  void click(rt::Point at);
  // Takes the focus away, which suspends the game, and gives it back.
  void blur();
  void focus();

  Process& process() { return process_; }

 private:
  void xdotool(const std::string& commands) const;

  Process process_;
};

}  // namespace drive
