#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Escapes everything but letters, digits and "-._~".
std::string percentEncode(std::string_view text);
// A malformed escape stays as it is.
std::string percentDecode(std::string_view text);

// The variables of a query, a form post or a URL-encoded reply, in order.
using UrlVariables = std::vector<std::pair<std::string, std::string>>;
std::string encodeVariables(const UrlVariables& variables);
// Reads "+" as a blank, and a part without "=" as a name with an empty value.
UrlVariables decodeVariables(std::string_view text);
std::optional<std::string> findVariable(const UrlVariables& variables, std::string_view name);

// The parts of an absolute address.
struct Url {
  std::string scheme;  // Lower case.
  std::string host;    // Lower case, without the port.
  std::string path;
  std::string query;  // Without the "?".

  // Nothing unless the text has the form scheme://host...
  static std::optional<Url> parse(std::string_view text);
  // The absolute address of a link on the page at `base`.
  static std::optional<std::string> resolve(std::string_view base, std::string_view reference);

  bool isWeb() const { return scheme == "http" || scheme == "https"; }
  // Whether the host lies under `.invalid`, where no name exists.
  bool leadsNowhere() const;
};

}  // namespace rt
