#include "runtime/web/StyleSheets.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace rt {
namespace {

using namespace pageLimits;

// --- Which selectors could match -----------------------------------------------------------------

constexpr auto NONE = std::string_view::npos;

bool isCssBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::string lowered(std::string_view text) {
  std::string low(text);
  for (char& c : low) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return low;
}

// As litehtml trims: blanks at either end, unless it is all blanks.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \n\r\t");
  if (first == NONE) return text;
  return text.substr(first, text.find_last_not_of(" \n\r\t") - first + 1);
}

// litehtml's find_close_bracket: where the bracket opened at `open` is closed, or NONE.
std::size_t closingBracket(std::string_view text, std::size_t open, char opening, char closing) {
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    if (text[at] == opening) ++depth;
    if (text[at] == closing && --depth == 0) return at;
  }
  return NONE;
}

// The delimiters at which litehtml's split_string cuts a text: those dropped, those that are parts
// of their own, and the opening brackets and quotes from which nothing is cut up to where they
// close.
class Cuts {
 public:
  constexpr Cuts(std::string_view dropped, std::string_view kept, std::string_view quotes)
      : kept_(kept), quotes_(quotes) {
    for (const std::string_view each : {dropped, kept, quotes}) {
      for (const char c : each) cuts_[static_cast<unsigned char>(c)] = true;
    }
  }

  std::size_t find(std::string_view text, std::size_t from) const {
    for (; from < text.size(); ++from) {
      if (cuts_[static_cast<unsigned char>(text[from])]) return from;
    }
    return NONE;
  }
  bool keeps(char c) const { return kept_.find(c) != NONE; }
  bool quotes(char c) const { return quotes_.find(c) != NONE; }

 private:
  std::array<bool, 256> cuts_{};
  std::string_view kept_;
  std::string_view quotes_;
};

constexpr Cuts SELECTOR_LIST(",", "", "\"");
constexpr Cuts COMPOUNDS("", " \t>+~", "([");
constexpr Cuts CLASS_NAMES(" ", "", "\"");

// Calls `each` with the parts of `text` between the delimiters, as litehtml's split_string cuts
// them, and whether the part is a delimiter.
template <class Each>
void splitAsLitehtml(std::string_view text, const Cuts& cuts, Each each) {
  std::size_t start = 0;
  std::size_t end = cuts.find(text, 0);
  while (true) {
    while (end != NONE && cuts.quotes(text[end])) {
      if (text[end] == '(') {
        end = closingBracket(text, end, '(', ')');
      } else if (text[end] == '[') {
        end = closingBracket(text, end, '[', ']');
      } else {
        end = text.find(text[end], end + 1);
      }
      if (end != NONE) end = cuts.find(text, end + 1);
    }
    const std::string_view part = text.substr(start, end == NONE ? NONE : end - start);
    if (!part.empty()) each(part, false);
    if (end != NONE && cuts.keeps(text[end])) each(text.substr(end, 1), true);
    if (end == NONE || end + 1 == text.size()) return;
    start = end + 1;
    end = cuts.find(text, start);
  }
}

// The names of an element's classes, as litehtml cuts its class attribute.
template <class Each>
void classNames(std::string_view classes, Each each) {
  splitAsLitehtml(classes, CLASS_NAMES, [&](std::string_view name, bool) { each(name); });
}

// Whether an element of the document could match a selector, by what each of its parts asks of
// one: litehtml reads a part's tag, classes and id as its css_element_selector does, and compares
// tags in lower case, and ids and classes without regard to case. Only what a part asks for
// outright counts: nothing in the brackets of :not() and the like, nor attributes.
class SelectorFilter {
 public:
  explicit SelectorFilter(const DocumentNames& names) : names_(names) {}

  // The selectors of a rule that could match, as litehtml cuts the list at its commas; empty when
  // none could. Valid until the next call.
  std::string_view kept(std::string_view selectors) {
    some_.clear();
    bool all = true;
    splitAsLitehtml(selectors, SELECTOR_LIST, [&](std::string_view selector, bool) {
      // A selector of blanks matches nothing.
      if (std::ranges::all_of(selector, isCssBlank) || !couldMatch(selector)) {
        all = false;
        return;
      }
      if (!some_.empty()) some_ += ',';
      some_ += selector;
    });
    return all ? selectors : some_;
  }

 private:
  bool couldMatch(std::string_view selector) const {
    bool could = true;
    splitAsLitehtml(trimmed(selector), COMPOUNDS, [&](std::string_view part, bool between) {
      could = could && (between || partCouldMatch(trimmed(part)));
    });
    return could;
  }

  bool partCouldMatch(std::string_view part) const {
    constexpr std::string_view STARTS = ".#[:";
    std::size_t at = part.find_first_of(STARTS);
    const std::string tag = lowered(part.substr(0, at));
    if (!tag.empty() && tag != "*" && !names_.tags.contains(tag)) return false;
    const auto upTo = [&](std::size_t from) {
      const std::size_t end = part.find_first_of(STARTS, from);
      return std::pair{part.substr(from, end == NONE ? NONE : end - from), end};
    };
    while (at != NONE) {
      const char kind = part[at];
      if (kind == '.') {
        const auto [name, end] = upTo(at + 1);
        bool has = true;
        classNames(name, [&](std::string_view each) {
          has = has && names_.classes.contains(lowered(each));
        });
        if (!has) return false;
        at = end;
      } else if (kind == '#') {
        const auto [name, end] = upTo(at + 1);
        if (!names_.ids.contains(lowered(name))) return false;
        at = end;
      } else if (kind == ':') {
        if (at + 1 < part.size() && part[at + 1] == ':') {
          at = part.find_first_of(STARTS, at + 2);
        } else {
          at = part.find_first_of(".#[:(", at + 1);
          if (at != NONE && part[at] == '(') {
            at = closingBracket(part, at, '(', ')');
            if (at != NONE) ++at;
          }
        }
      } else {
        at = pastAttribute(part, at);
      }
      if (at != NONE) at = part.find_first_of(STARTS, at);
    }
    return true;
  }

  // Where litehtml goes on reading after an attribute's condition that begins at `at`.
  static std::size_t pastAttribute(std::string_view part, std::size_t at) {
    at = part.find_first_of("]~=|$*^", at + 1);
    if (at == NONE) return NONE;
    if (part[at] == '=') {
      at += 1;
    } else if (part[at] != ']') {
      const std::string_view two = part.substr(at, 2);
      at += two == "~=" || two == "|=" || two == "^=" || two == "$=" || two == "*=" ? 2 : 1;
    }
    at = part.find_first_not_of(" \t", at);
    if (at == NONE) return NONE;
    if (part[at] == ']') return at + 1;
    const std::size_t end = part.find(part[at] == '"' ? '"' : ']', at + 1);
    return end == NONE ? NONE : end + 1;
  }

  const DocumentNames& names_;
  std::string some_;
};

// --- Reading and writing sheets
// -------------------------------------------------------------------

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
  SheetReader(std::string_view text, const DocumentNames* names) : text_(text) {
    if (names) filter_.emplace(*names);
  }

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
      sheet_.imports.emplace_back(rule);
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
    const std::size_t before = sheet_.text.size();
    sheet_.text += rule.substr(0, open + 1);
    const std::size_t inside = sheet_.text.size();
    const long outside = std::exchange(unclosed_, 0);
    readRules(start + open + 1, start + close, depth + 1);
    // Closes what the declarations opened, where litehtml reads nothing more of the block.
    sheet_.text.append(static_cast<std::size_t>(std::exchange(unclosed_, outside)), '}');
    if (sheet_.text.size() == inside) {  // Nothing in it could match.
      sheet_.text.resize(before);
      return;
    }
    // litehtml copies what the block holds three times on its way in.
    sheet_.readBytes += 3 * (sheet_.text.size() - inside + 1);
    sheet_.text += "}\n";
  }

  void addRule(std::string_view selectors, std::string_view declarations) {
    if (std::ranges::all_of(selectors, isCssBlank)) return;  // litehtml makes nothing of it.
    checkSelectors(selectors);
    const std::string_view kept = filter_ ? filter_->kept(selectors) : selectors;
    if (kept.empty()) return;
    const auto count = 1 + std::ranges::count(kept, ',');
    sheet_.rules += count;
    // Each selector keeps a copy of the declarations.
    sheet_.readBytes += count * (declarations.size() + sizeof(void*) * 32) + kept.size();
    sheet_.text += kept;
    sheet_.text += '{';
    sheet_.text += declarations;
    sheet_.text += "}\n";
    unclosed_ += std::ranges::count(declarations, '{');
  }

  std::string_view text_;
  std::optional<SelectorFilter> filter_;
  StyleSheet sheet_;
  long unclosed_ = 0;  // Braces opened among the declarations in this block.
};

}  // namespace

void DocumentNames::addElement(std::string_view tag, const char* id, const char* classList) {
  tags.insert(lowered(tag));
  if (id) ids.insert(lowered(id));
  if (classList) {
    classNames(classList, [&](std::string_view name) { classes.insert(lowered(name)); });
  }
}

StyleSheet readStyleSheet(std::string_view css, const DocumentNames* names) {
  const std::string text = withoutComments(css);
  return SheetReader(text, names).read();
}

}  // namespace rt
