#include "runtime/web/PictureFormats.h"

#include <algorithm>
#include <cstdint>

namespace rt {

std::string firstFrameOfGif(std::string_view bytes) {
  // The header and the logical screen, then its colour table if it has one.
  if (bytes.size() < 13 || !bytes.starts_with("GIF8")) return "";
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  const auto tableSize = [&](std::size_t flags) {
    return (byte(flags) & 0x80) ? std::size_t{3} << ((byte(flags) & 0x07) + 1) : 0;
  };
  std::size_t at = 13 + tableSize(10);
  // Sub-blocks, each with its length first, up to an empty one.
  const auto skipBlocks = [&] {
    while (at < bytes.size() && byte(at) != 0) at += byte(at) + 1;
    ++at;
  };
  while (at < bytes.size()) {
    const unsigned char kind = byte(at);
    if (kind == 0x21 && at + 1 < bytes.size()) {  // An extension.
      at += 2;
      skipBlocks();
    } else if (kind == 0x2C && at + 10 <= bytes.size()) {  // A picture.
      at += 10 + tableSize(at + 9) + 1;
      skipBlocks();
      if (at > bytes.size()) return "";
      return std::string(bytes.substr(0, at)) + '\x3B';
    } else {
      return "";
    }
  }
  return "";
}

std::string pixelChunksOfPng(std::string_view bytes) {
  constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1A\n", 8);
  if (!bytes.starts_with(SIGNATURE)) return "";
  const auto number = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  std::string kept(SIGNATURE);
  for (std::size_t at = SIGNATURE.size(); at < bytes.size();) {
    // Its length, type, data and check sum. What is cut short goes on as it is, for the decoder
    // to fail on.
    const std::size_t left = bytes.size() - at;
    if (left < 12) {
      kept += bytes.substr(at);
      break;
    }
    const std::size_t length = std::min<std::size_t>(number(at), left - 12) + 12;
    const std::string_view type = bytes.substr(at + 4, 4);
    // Chunks named in lower case may be left out, as the decoder would leave out one that it does
    // not know; the decoder reads text, profiles and resolutions into what nothing here asks for,
    // and only transparency into the pixels. The header is kept whatever it is, since nothing may
    // come before it.
    const bool drawn =
        at == SIGNATURE.size() || !(type[0] >= 'a' && type[0] <= 'z') || type == "tRNS";
    if (drawn) kept += bytes.substr(at, length);
    if (type == "IEND") break;  // The decoder reads nothing after it.
    at += length;
  }
  return kept;
}

long scansOfJpeg(std::string_view bytes) {
  // As the decoder does, markers are looked for past whatever is not one, and those with a
  // length are skipped whole. The coded data of a scan holds no marker but the restarts.
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  long scans = 0;
  for (std::size_t at = 2; at + 1 < bytes.size();) {
    const unsigned char marker = byte(at + 1);
    if (byte(at) != 0xFF || marker == 0x00 || marker == 0xFF) {
      ++at;
    } else if (marker == 0xD9) {  // The end of the picture.
      break;
    } else if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // Markers alone.
      at += 2;
    } else {
      if (marker == 0xDA) ++scans;
      if (at + 3 >= bytes.size()) break;
      at += 2 + (std::size_t{byte(at + 2)} << 8 | byte(at + 3));
    }
  }
  return scans;
}
}  // namespace rt
