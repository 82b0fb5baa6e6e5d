/*
 * Wraps GLib's URI parser and escaping in C++ strings, and reads and writes lists of query
 * variables. Parsed parts stay percent-encoded, so a caller splits a query with decodeVariables(),
 * which decodes names and values after the split. Failed parses come back as an empty optional.
 */
#include "runtime/system/Url.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <ranges>

namespace rt {
namespace {

using OwnedUri = std::unique_ptr<GUri, decltype(&g_uri_unref)>;

// Addresses in real pages have blanks, Japanese and stray percent signs in them.
const auto LENIENT = static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED);

// Takes over a string that GLib allocated. It is freed after the result has been copied from it.
std::string adopt(char* text) {
  const std::unique_ptr<char, decltype(&g_free)> owned(text, g_free);
  return text;
}

// The copy gives GLib the terminating zero that a view may lack. Without a base, just an absolute
// address parses.
OwnedUri parseUri(std::string_view text, GUri* base = nullptr) {
  return {g_uri_parse_relative(base, std::string(text).c_str(), LENIENT, nullptr), g_uri_unref};
}

}  // namespace

std::string percentEncode(std::string_view text) {
  // An empty view may hold a null pointer, which GLib refuses even for a length of zero.
  return adopt(g_uri_escape_bytes(reinterpret_cast<const guint8*>(text.empty() ? "" : text.data()),
                                  text.size(), nullptr));
}

// GLib's decoder gives up at the first malformed escape, and replies are not always well formed.
std::string percentDecode(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie within the text, so "100%" and "%4" pass through unchanged.
    if (text[i] == '%' && i + 2 < text.size() && g_ascii_isxdigit(text[i + 1]) &&
        g_ascii_isxdigit(text[i + 2])) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A.
      bytes += static_cast<char>(g_ascii_xdigit_value(text[i + 1]) * 16 +
                                 g_ascii_xdigit_value(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

std::string encodeVariables(const UrlVariables& variables) {
  std::string text;
  for (const auto& [name, value] : variables) {
    if (!text.empty()) text += '&';
    text += percentEncode(name) + '=' + percentEncode(value);
  }
  return text;
}

UrlVariables decodeVariables(std::string_view text) {
  std::string spaced(text);
  // This must come before the decoding, or a plus sign sent as "%2B" would turn into a blank.
  std::ranges::replace(spaced, '+', ' ');
  UrlVariables variables;
  for (const auto range : std::views::split(spaced, '&')) {
    const std::string_view part(range.begin(), range.end());
    if (part.empty()) continue;
    const auto equals = part.find('=');
    // Only the first "=" divides, so "a=b=c" gives the value "b=c". Without one, substr() takes
    // the whole part as the name.
    variables.emplace_back(percentDecode(part.substr(0, equals)),
                           equals == part.npos ? "" : percentDecode(part.substr(equals + 1)));
  }
  return variables;
}

std::optional<std::string> findVariable(const UrlVariables& variables, std::string_view name) {
  // The first of several equal names wins, and case matters.
  const auto found = std::ranges::find(variables, name, &UrlVariables::value_type::first);
  if (found == variables.end()) return std::nullopt;
  return found->second;
}

std::optional<Url> Url::parse(std::string_view text) {
  const OwnedUri uri = parseUri(text);
  const char* host = uri ? g_uri_get_host(uri.get()) : nullptr;
  if (!host || !*host) return std::nullopt;
  const char* query = g_uri_get_query(uri.get());
  return Url{.scheme = g_uri_get_scheme(uri.get()),
             .host = adopt(g_ascii_strdown(host, -1)),
             .path = g_uri_get_path(uri.get()),
             .query = query ? query : ""};
}

std::optional<std::string> Url::resolve(std::string_view base, std::string_view reference) {
  // The parsed base lives until the end of this statement, long enough for the call. If it does
  // not parse, the reference must be absolute by itself.
  const OwnedUri uri = parseUri(reference, parseUri(base).get());
  if (!uri) return std::nullopt;
  return adopt(g_uri_to_string(uri.get()));
}

bool Url::leadsNowhere() const {
  // The added dot lets the bare host "invalid" match, while "notinvalid" does not. The second
  // ending covers a fully qualified name.
  const std::string name = "." + host;
  return name.ends_with(".invalid") || name.ends_with(".invalid.");
}

}  // namespace rt
