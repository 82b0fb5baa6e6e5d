/*
 * Starts an Xvfb server as a child process and sets this process's environment so that windows
 * opened later go to it. The server keeps its screen in a file in a temporary folder, and share
 * counts colours by reading that file directly. awaitCondition is the polling loop behind the wait
 * for the server.
 */
#include "drive/VirtualDisplay.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

#include "drive/Driver.h"

namespace drive {

using namespace std::chrono_literals;

// The folder is declared before the server, so it exists when the server starts and is removed
// only after the server has ended.
VirtualDisplay::VirtualDisplay(rt::PixelSize size)
    : server_({"Xvfb", "-displayfd", "1", "-screen", "0",
               fmt::format("{}x{}x24", size.width, size.height), "-fbdir", folder_.path(),
               "-nolisten", "tcp", "-noreset"},
              folder_.path() / "log") {
  // The server prints the number of its display once it is ready.
  std::string log;
  // The match points into `log`, which must not change between the search and the use of the
  // number. The pattern's closing line break keeps out a number that is only half written.
  std::smatch line;
  awaitCondition("Xvfb to start", [&] {
    log = server_.log();
    return std::regex_search(log, line, std::regex(R"((^|\n)(\d+)\n)"));
  });
  setenv("DISPLAY", (":" + line.str(2)).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

double VirtualDisplay::share(const rt::Rect& area, rt::Rgb color) const {
  std::ifstream dump(folder_.path() / "Xvfb_screen0", std::ios::binary);
  const auto words = [&](std::streamoff offset, int count) {
    std::vector<std::uint32_t> values(count);
    dump.seekg(offset).read(reinterpret_cast<char*>(values.data()), std::streamsize{4} * count);
    return values;
  };
  // An X window dump: the header, the colour table and then the rows.
  const auto header = words(0, 20);
  // Header fields are big-endian: 0 is the header's size, 19 the number of colours at 12 bytes
  // each, and 12 the bytes in a row.
  const std::streamoff rows = ntohl(header[0]) + 12 * ntohl(header[19]);
  const std::streamoff stride = ntohl(header[12]);
  std::ptrdiff_t matching = 0;
  for (int y = static_cast<int>(area.y); y < area.bottom(); ++y) {
    const auto row = words(rows + y * stride + 4 * static_cast<std::streamoff>(area.x),
                           static_cast<int>(area.width));
    // The mask drops the top byte, which holds no colour at a depth of 24.
    matching +=
        std::ranges::count_if(row, [=](rt::Argb pixel) { return (pixel & 0xFFFFFF) == color; });
  }
  return static_cast<double>(matching) / (area.width * area.height);
}

void awaitCondition(std::string_view expectation, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 90s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw Failure(fmt::format("expected {}, found that it never came", expectation));
    }
    std::this_thread::sleep_for(1ms);
  }
}

}  // namespace drive
