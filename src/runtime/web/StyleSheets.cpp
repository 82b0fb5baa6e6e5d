#include "runtime/web/StyleSheets.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace rt {
namespace {

using namespace pageLimits;

// Comments go as litehtml would take them out, from "/*" to the next "*/" whether in a string or
// not, but in one pass: litehtml erases them one by one from the whole text, which costs the square
// of a sheet of many comments, and never ends for one that is left open as its second character.
// A comment left open takes the rest of the sheet.
std::string withoutComments(std::string_view css) {
  std::string text;
  text.reserve(css.size());
  for (std::size_t at = 0; at < css.size();) {
    std::size_t start = css.find("/*", at);
    // Taking a comment out can join a "/" before it to a "*" after it.
    const bool joined = at > 0 && !text.empty() && text.back() == '/' && css[at] == '*';
    if (joined) {
      text.pop_back();
      start = at - 1;
    } else {
      text.append(css.substr(at, start == css.npos ? css.npos : start - at));
      if (start == css.npos) break;
    }
    const std::size_t end = css.find("*/", joined ? at + 1 : start + 2);
    at = end == css.npos ? css.size() : end + 2;
  }
  return text;
}

bool isCssBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The parts of each selector in a rule's selector text, and its brackets.
void checkSelectors(std::string_view prelude) {
  int parts = 0;
  int brackets = 0;
  bool inPart = false;
  for (std::size_t at = 0; at < prelude.size(); ++at) {
    const char c = prelude[at];
    if (c == ',') {
      parts = 0;
      inPart = false;
      continue;
    }
    if (c == '"' || c == '\'') {  // A string is part of the part that it is in.
      const std::size_t end = prelude.find(c, at + 1);
      at = end == prelude.npos ? prelude.size() : end;
    } else if (c == '(') {
      if (++brackets > SELECTOR_BRACKETS) {
        throw PageRefused(
            fmt::format("a selector holds brackets more than {} deep", SELECTOR_BRACKETS));
      }
    } else if (c == ')') {
      brackets = std::max(brackets - 1, 0);
    }
    const bool separates = isCssBlank(c) || c == '\f' || c == '>' || c == '+' || c == '~';
    if (!separates && !inPart && ++parts > SELECTOR_PARTS) {
      throw PageRefused(fmt::format("a selector has more than {} parts", SELECTOR_PARTS));
    }
    inPart = !separates;
  }
}

// Reads a sheet as litehtml's parser does, and writes out what that parser would use of it, in a
// form that it reads in one pass and that gives the same rules: litehtml copies the rest of the
// sheet for each "}" that closes no rule, and each @media block's text at each level that holds
// it. Only @import and @media are kept of the at-rules, since litehtml ignores the others.
//
// A rule's declarations end at the first "}", so a "{" among them opens nothing for the rules but
// counts for the @media block around them, which litehtml ends where its braces balance.
class SheetReader {
 public:
  explicit SheetReader(std::string_view text) : text_(text) {}

  StyleSheet read() {
    readRules(0, text_.size(), 0);
    return std::move(sheet_);
  }

 private:
  // Where litehtml's find() would find `c` from `from` on, before `end`; found again only once the
  // search passes what it found last, so that each level of the sheet is searched once.
  class Finder {
   public:
    Finder(std::string_view text, char c, std::size_t end) : text_(text), c_(c), end_(end) {}
    std::size_t from(std::size_t at) {
      if (found_ == NOT_YET || (found_ != std::string_view::npos && found_ < at)) {
        found_ = text_.substr(0, end_).find(c_, at);
      }
      return found_;
    }

   private:
    static constexpr std::size_t NOT_YET = std::string_view::npos - 1;
    std::string_view text_;
    char c_;
    std::size_t end_;
    std::size_t found_ = NOT_YET;
  };

  std::size_t firstNonBlank(std::size_t at, std::size_t end) const {
    while (at < end && isCssBlank(text_[at])) ++at;
    return at < end ? at : std::string_view::npos;
  }

  // litehtml's find_close_bracket: where the braces opened at `open` are closed.
  std::size_t closingBrace(std::size_t open, std::size_t end) const {
    int depth = 0;
    for (std::size_t at = open; at < end; ++at) {
      if (text_[at] == '{') ++depth;
      if (text_[at] == '}' && --depth == 0) return at;
    }
    return std::string_view::npos;
  }

  void readRules(std::size_t begin, std::size_t end, int depth) {
    constexpr auto NONE = std::string_view::npos;
    Finder opening(text_, '{', end);
    Finder closing(text_, '}', end);
    for (std::size_t at = firstNonBlank(begin, end); at != NONE;) {
      while (at != NONE && text_[at] == '@') {
        const std::size_t start = at;
        at = text_.substr(0, end).find_first_of("{;", at);
        if (at != NONE && text_[at] == '{') at = closingBrace(at, end);
        readAtRule(start, at == NONE ? end : at + 1, depth);
        if (at != NONE) at = firstNonBlank(at + 1, end);
      }
      if (at == NONE) break;
      const std::size_t open = opening.from(at);
      const std::size_t close = closing.from(at);
      if (open == NONE || close == NONE) break;  // litehtml reads no further.
      if (open < close) {
        addRule(text_.substr(at, open - at), text_.substr(open + 1, close - open - 1));
      } else {
        // A "}" that closes nothing ends what came before it, as for litehtml, but without the
        // rest of the block as the declarations of the junk before it.
        addRule(text_.substr(at, close - at), "");
      }
      at = firstNonBlank(close + 1, end);
    }
  }

  void readAtRule(std::size_t start, std::size_t end, int depth) {
    const std::string_view rule = text_.substr(start, end - start);
    if (rule.starts_with("@import")) {
      sheet_.text += rule;
      sheet_.text += '\n';
      return;
    }
    if (!rule.starts_with("@media")) return;
    const std::size_t open = rule.find('{');
    if (open == rule.npos) return;
    std::size_t close = rule.rfind('}');
    if (close == rule.npos || close < open) close = rule.size();
    if (depth + 1 > NESTED_MEDIA) {
      throw PageRefused(
          fmt::format("its style sheets nest @media blocks more than {} deep", NESTED_MEDIA));
    }
    // litehtml copies what the block holds three times on its way in.
    sheet_.readBytes += 3 * (close - open);
    sheet_.text += rule.substr(0, open + 1);
    const long outside = std::exchange(unclosed_, 0);
    readRules(start + open + 1, start + close, depth + 1);
    // Closes what the declarations opened, where litehtml reads nothing more of the block.
    sheet_.text.append(static_cast<std::size_t>(std::exchange(unclosed_, outside)), '}');
    sheet_.text += "}\n";
  }

  void addRule(std::string_view selectors, std::string_view declarations) {
    if (std::ranges::all_of(selectors, isCssBlank)) return;  // litehtml makes nothing of it.
    checkSelectors(selectors);
    const auto count = 1 + std::ranges::count(selectors, ',');
    sheet_.rules += count;
    // Each selector keeps a copy of the declarations.
    sheet_.readBytes += count * (declarations.size() + sizeof(void*) * 32) + selectors.size();
    sheet_.text += selectors;
    sheet_.text += '{';
    sheet_.text += declarations;
    sheet_.text += "}\n";
    unclosed_ += std::ranges::count(declarations, '{');
  }

  std::string_view text_;
  StyleSheet sheet_;
  long unclosed_ = 0;  // Braces opened among the declarations in this block.
};

}  // namespace

StyleSheet readStyleSheet(std::string_view css) {
  const std::string text = withoutComments(css);
  return SheetReader(text).read();
}

}  // namespace rt
