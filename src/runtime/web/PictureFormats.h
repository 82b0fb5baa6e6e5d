#pragma once

#include <string>
#include <string_view>

namespace rt {

// The first picture of a GIF with nothing after it, since only that one is shown; empty for what
// is not a whole GIF.
std::string firstFrameOfGif(std::string_view bytes);

// A PNG with only the chunks that its pixels are made of, in their order: text, colour profiles
// and the like are never drawn, and each of them may be compressed to a thousandth of its size.
// Empty for what is not a PNG.
std::string pixelChunksOfPng(std::string_view bytes);

// The scans of a JPEG, each a pass of its decoder over the whole picture.
long scansOfJpeg(std::string_view bytes);

}  // namespace rt
