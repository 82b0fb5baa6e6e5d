#pragma once

#include <functional>
#include <string_view>

#include "drive/Process.h"
#include "runtime/core/Geometry.h"
#include "runtime/display/Color.h"
#include "runtime/system/Files.h"
#include "runtime/system/Host.h"

namespace drive {

// An X server of our own, whose screen is a file. From its creation on, this process and those
// that it starts open their windows there, and play their sound into nothing.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(rt::PixelSize size);

  // The share of the area's pixels that have that colour.
  double share(const rt::Rect& area, rt::Rgb color) const;

 private:
  rt::files::TemporaryDirectory folder_;
  Process server_;
};

// Waits in real time for what another program does, and fails with "expected <expectation>".
void awaitCondition(std::string_view expectation, const std::function<bool()>& condition);

}  // namespace drive
