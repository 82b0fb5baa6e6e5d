#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The standard alphabet with padding, on one line.
std::string encodeBase64(std::string_view bytes);
// Passes over white space. Nothing for any other text that is not Base64.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace rt
