/*
 * Turns text with a few tags into plain text and a list of styled byte ranges. One pass eats the
 * markup from the front, taking an entity, a whole tag or a single byte at each step. Opening tags
 * push a span and closing tags end the innermost open one, so the spans nest like the tags.
 */
#include "runtime/display/FontMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace rt {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> ENTITIES{{
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&amp;", "&"},
    {"&quot;", "\""},
    {"&apos;", "'"},
    {"&nbsp;", "\u00A0"},
}};

// The value of `name=value` in a tag, with or without quotes.
std::string_view attributeOf(std::string_view tag, std::string_view name) {
  const std::size_t at = tag.find(name);
  if (at == tag.npos) return {};
  const std::size_t begin = tag.find_first_not_of(" =\"'", at + name.size());
  if (begin == tag.npos) return {};
  // Without a closing delimiter the count is npos - begin, which substr cuts to the rest of the
  // tag.
  return tag.substr(begin, tag.find_first_of(" \"'", begin) - begin);
}

// Reads leading digits only, so "12px" gives 12. Empty, non-numeric or overflowing text leaves
// size at 0 and gives no size.
std::optional<double> parseSize(std::string_view text) {
  int size = 0;
  std::from_chars(text.data(), text.data() + text.size(), size);
  return size > 0 && size <= 1000 ? std::optional<double>(size) : std::nullopt;
}

}  // namespace

std::optional<Rgb> parseColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7)) return std::nullopt;
  Rgb value = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
  if (text.size() == 7) return value;
  // Spreads the three digits out and doubles each: 0xABC becomes 0xA0B0C, and times 0x11 that is
  // 0xAABBCC.
  return ((value & 0xF00) << 8 | (value & 0xF0) << 4 | (value & 0xF)) * 0x11;
}

StyledText parseFontMarkup(std::string_view markup) {
  StyledText styled;
  // Indices into spans, not pointers, since push_back may move the spans.
  std::vector<std::size_t> open;
  const auto closeSpan = [&] {
    styled.spans[open.back()].end = styled.text.size();
    open.pop_back();
  };
  const auto applyTag = [&](std::string tag) {
    std::ranges::transform(tag, tag.begin(), [](unsigned char c) { return std::tolower(c); });
    // Searching from 1 keeps the slash of "/font" in the name, while "br/" still gives "br". A tag
    // of any other name is dropped from the text.
    const std::string name = tag.substr(0, tag.find_first_of(" /", 1));
    if (name == "br") {
      styled.text += '\n';
    } else if (name == "font" || name == "b") {
      open.push_back(styled.spans.size());
      styled.spans.push_back({.begin = styled.text.size(),
                              .size = parseSize(attributeOf(tag, "size")),
                              .color = parseColor(attributeOf(tag, "color")),
                              .bold = name == "b"});
    } else if ((name == "/font" || name == "/b") && !open.empty()) {
      closeSpan();
    }
  };

  while (!markup.empty()) {
    const auto entity = std::ranges::find_if(
        ENTITIES, [&](const auto& known) { return markup.starts_with(known.first); });
    const std::size_t tagEnd = markup.front() == '<' ? markup.find('>') : markup.npos;
    if (entity != ENTITIES.end()) {
      // The replacement is not scanned again, so "&amp;lt;" comes out as the text "&lt;".
      styled.text += entity->second;
      markup.remove_prefix(entity->first.size());
    } else if (tagEnd != markup.npos) {
      applyTag(std::string(markup.substr(1, tagEnd - 1)));
      markup.remove_prefix(tagEnd + 1);
    } else {
      styled.text += markup.front();
      markup.remove_prefix(1);
    }
  }
  while (!open.empty()) closeSpan();
  return styled;
}

}  // namespace rt
