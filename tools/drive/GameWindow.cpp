/*
 * Starts the game as a child process and steers it from outside: input goes in through xdotool
 * commands, and what came of it is read from the process's log, polled with awaitCondition. The
 * constructor waits for the startup line, so later clicks meet a running game. An xdotool call
 * that fails throws Failure with the log so far.
 */
#include "drive/GameWindow.h"

#include <fmt/format.h>

#include <cstdlib>

#include "drive/Driver.h"

namespace drive {

GameWindow::GameWindow(const std::filesystem::path& dataDirectory)
    : process_({rt::files::executableDirectory() / "tavilune", "--data", dataDirectory},
               dataDirectory / "log") {
  awaitCondition("the title",
                 [this] { return process_.log().find("アプリ起動") != std::string::npos; });
}

void GameWindow::clickUntilLogged(rt::Point at, std::string_view text) {
  // Measured before the first click, so that the same text logged earlier does not count.
  const std::size_t before = process_.log().size();
  awaitCondition(fmt::format("the log line '{}'", text), [&] {
    click(at);
    return process_.log().find(text, before) != std::string::npos;
  });
}

void GameWindow::click(rt::Point at) {
  // To xdotool, %1 is the first window that the search in front of these commands found.
  xdotool(fmt::format(
      "mousemove --window %1 {:.0f} {:.0f} mousedown 1 sleep 0.1 mouseup 1 sleep 0.3", at.x, at.y));
}

void GameWindow::blur() {
  xdotool("windowfocus --sync %1 sleep 0.5 search --maxdepth 0 --name '' windowfocus");
  awaitCondition("a suspension",
                 [this] { return process_.log().find("アプリ中断") != std::string::npos; });
}

void GameWindow::focus() { xdotool("windowfocus --sync %1"); }

void GameWindow::xdotool(const std::string& commands) const {
  const std::string line = fmt::format("xdotool search --name Tavilune {} >/dev/null", commands);
  if (std::system(line.c_str()) != 0) throw Failure("failed: " + line + "\n" + process_.log());
}

}  // namespace drive
