#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Color.h"

namespace rt {

// Text with the stretches in which its markup departs from the field's own format.
struct StyledText {
  struct Span {
    std::size_t begin = 0;  // In bytes.
    std::size_t end = 0;
    std::optional<double> size;
    std::optional<Rgb> color;
    bool bold = false;
  };

  std::string text;
  std::vector<Span> spans;  // Outer spans come before those inside them.
};

// Never fails: a tag that is left open runs to the end, and what is no tag is text.
StyledText parseFontMarkup(std::string_view markup);

// "#rrggbb" or "#rgb".
std::optional<Rgb> parseColor(std::string_view text);

}  // namespace rt
