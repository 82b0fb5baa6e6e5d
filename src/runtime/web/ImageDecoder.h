#pragma once

#include <optional>
#include <string_view>

#include "runtime/render/Surface.h"

namespace rt {

// A PNG, a JPEG or a GIF's first frame. Nothing for any other bytes, or for a huge picture.
std::optional<Surface> decodeImage(std::string_view bytes);

}  // namespace rt
