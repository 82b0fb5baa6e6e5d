/*
 * Converts bytes to and from Base64 through GLib, and checks text strictly before it is decoded.
 */
#include "runtime/system/Base64.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace rt {

std::string encodeBase64(std::string_view bytes) {
  const std::unique_ptr<char, decltype(&g_free)> text(
      g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), g_free);
  return text.get();
}

std::optional<std::string> decodeBase64(std::string_view text) {
  std::string buffer(text);
  std::erase_if(buffer, [](char c) { return g_ascii_isspace(c); });
  if (buffer.empty()) return buffer;

  // GLib skips what it does not understand, which would turn an error page into plausible bytes.
  const std::string_view digits(buffer.data(), buffer.find_last_not_of('=') + 1);
  const auto isDigit = [](char c) { return g_ascii_isalnum(c) || c == '+' || c == '/'; };
  // Two padding signs at most: "QQ==" passes, while "Q===" has the right length but three signs
  // and is refused.
  if (buffer.size() % 4 != 0 || buffer.size() - digits.size() > 2 ||
      !std::ranges::all_of(digits, isDigit)) {
    return std::nullopt;
  }

  // The bytes are fewer than the digits, so they can overwrite the text before the buffer is cut
  // to fit.
  gsize length = 0;
  g_base64_decode_inplace(buffer.data(), &length);
  buffer.resize(length);
  return buffer;
}

}  // namespace rt
