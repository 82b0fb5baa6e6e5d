#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"

namespace sheet {

// What to draw. `tavilune-sheet --help` explains the fields.
struct Order {
  std::vector<std::string> subjects;
  std::string frames = "1";
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  std::vector<std::string> played;
  std::vector<std::string> held;
  std::optional<rt::Rect> area;
  double scale = 1;
  int columns = 0;  // 0 makes the sheet about square.
  rt::Argb background = 0;
  bool captions = true;
  std::vector<std::string> artFolders;
};

struct Cell {
  std::string caption;
  rt::BitmapData::Ptr picture;
};

// That area of the object, as it looks now.
Cell cellOf(std::string caption, const rt::DisplayObject& object, const rt::Rect& area,
            double scale);
// Lays cells out with the order's columns, background and captions.
rt::BitmapData::Ptr arrange(const std::vector<Cell>& cells, const Order& order);

rt::BitmapData::Ptr draw(const Order& order);
// One line for each name that the subjects match.
std::string list(const Order& order);

}  // namespace sheet
