#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "runtime/render/Surface.h"

namespace rt {

// A PNG, a JPEG or a GIF's first frame. Nothing for any other bytes, for a huge picture, or for one
// whose size `allowed` refuses before it is decoded.
using AllowSize = std::function<bool(int width, int height)>;
std::optional<Surface> decodeImage(std::string_view bytes, const AllowSize& allowed = {});

}  // namespace rt
