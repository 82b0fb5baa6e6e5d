#include "runtime/web/BoundedDocument.h"

#include <fmt/core.h>
#include <gumbo.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/web/StyleSheets.h"

namespace rt {
namespace {

using namespace pageLimits;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  return true;
}

// What follows these is text up to their end tag, as a parser reads it.
constexpr std::string_view TEXT_ELEMENTS[] = {"script", "style",   "textarea", "title",    "xmp",
                                              "iframe", "noembed", "noframes", "plaintext"};

// Counts the attributes of each tag, as a parser's first pass reads tags, in one look at each
// byte: before any parser has to compare each attribute with those before it.
void checkAttributes(std::string_view html) {
  const auto refuse = [] {
    return PageRefused(fmt::format("a tag has more than {} attributes", TAG_ATTRIBUTES));
  };
  const auto skipPast = [&](std::size_t from, std::string_view end) {
    const auto found = html.find(end, from);
    return found == html.npos ? html.size() : found + end.size();
  };
  int ofHtml = 0;
  int ofBody = 0;
  for (std::size_t at = html.find('<'); at < html.size(); at = html.find('<', at)) {
    ++at;
    if (html.compare(at, 3, "!--") == 0) {
      at = skipPast(at + 3, "-->");
      continue;
    }
    const bool closing = at < html.size() && html[at] == '/';
    at += closing;
    if (at >= html.size() || !isLetter(html[at])) {
      // A doctype, a stray "<" or some other thing that holds no attributes.
      if (at < html.size() && (html[at] == '!' || html[at] == '?')) at = skipPast(at, ">");
      continue;
    }
    const std::size_t nameStart = at;
    while (at < html.size() && !isBlank(html[at]) && html[at] != '/' && html[at] != '>') ++at;
    const std::string_view name = html.substr(nameStart, at - nameStart);
    int attributes = 0;
    while (at < html.size() && html[at] != '>') {
      if (isBlank(html[at]) || html[at] == '/') {
        ++at;
        continue;
      }
      // A name, up to a blank, a "/", a ">" or an "=" that is not its first letter.
      ++attributes;
      ++at;
      while (at < html.size() && !isBlank(html[at]) && html[at] != '/' && html[at] != '>' &&
             html[at] != '=') {
        ++at;
      }
      while (at < html.size() && isBlank(html[at])) ++at;
      if (at >= html.size() || html[at] != '=') continue;
      ++at;
      while (at < html.size() && isBlank(html[at])) ++at;
      if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
        at = skipPast(at + 1, html.substr(at, 1));
      } else {
        while (at < html.size() && !isBlank(html[at]) && html[at] != '>') ++at;
      }
    }
    ++at;
    if (attributes > TAG_ATTRIBUTES) throw refuse();
    if (closing) continue;
    const auto is = [&](std::string_view tag) {
      return name.size() == tag.size() && startsWithNoCase(name, 0, tag);
    };
    if ((is("html") && (ofHtml += attributes) > TAG_ATTRIBUTES) ||
        (is("body") && (ofBody += attributes) > TAG_ATTRIBUTES)) {
      throw refuse();
    }
    for (const std::string_view text : TEXT_ELEMENTS) {
      if (!is(text)) continue;
      if (text == "plaintext") return;
      // Up to its end tag, whatever the case of its name.
      for (at = html.find("</", at); at < html.size(); at = html.find("</", at + 2)) {
        if (startsWithNoCase(html, at + 2, text)) break;
      }
      break;
    }
  }
}

// The parser's memory comes from here, and it is stopped once it has taken PARSER_BYTES, which no
// document of DOCUMENT_BYTES takes unless its tags are made again and again. The parser is C, and
// holds nothing that would have to be let go of but what it took from here.
class ParserMemory {
 public:
  ParserMemory() = default;
  ParserMemory(const ParserMemory&) = delete;
  ParserMemory& operator=(const ParserMemory&) = delete;
  ~ParserMemory() {
    while (last_) {
      Block* block = last_;
      last_ = block->before;
      std::free(block);
    }
  }

  static void* allocate(void* memory, std::size_t size) {
    auto& self = *static_cast<ParserMemory*>(memory);
    self.used_ += size;
    auto* block = self.used_ > PARSER_BYTES
                      ? nullptr
                      : static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block) std::longjmp(self.full_, 1);
    *block = {self.last_, nullptr, size};
    if (self.last_) self.last_->after = block;
    self.last_ = block;
    return block + 1;
  }
  static void deallocate(void* memory, void* data) {
    if (!data) return;
    auto& self = *static_cast<ParserMemory*>(memory);
    Block* block = static_cast<Block*>(data) - 1;
    if (block->before) block->before->after = block->after;
    if (block->after) block->after->before = block->before;
    if (block == self.last_) self.last_ = block->before;
    self.used_ -= block->size;
    std::free(block);
  }

  // Null when the parser took too much.
  GumboOutput* parse(const GumboOptions& options, const std::string& html) {
    if (setjmp(full_) != 0) return nullptr;
    return gumbo_parse_with_options(&options, html.data(), html.size());
  }

 private:
  struct alignas(std::max_align_t) Block {
    Block* before;
    Block* after;
    std::size_t size;
  };

  Block* last_ = nullptr;
  std::size_t used_ = 0;
  std::jmp_buf full_{};
};

// --- Writing a document out again -----------------------------------------------------------

bool isVoid(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR: return true;
    default: return false;
  }
}

bool isHtmlElement(const GumboNode& node) {
  return node.type == GUMBO_NODE_ELEMENT && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

bool isHtml(const GumboNode* node, GumboTag tag) {
  return node && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
         node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

// Their text is written as it stands, since a parser reads it so; the same tags in a drawing or a
// formula hold elements and text as any other.
bool holdsRawText(const GumboNode& node) {
  if (!isHtmlElement(node)) return false;
  switch (node.v.element.tag) {
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT: return true;
    default: return false;
  }
}

// A character that the parser takes from a reference as it is, but replaces with U+FFFD where it
// stands in the text itself: the controls but for blanks, and the noncharacters. A carriage return
// stands for a line break in the text, so one that a reference gave is written as a reference too.
bool writtenAsReference(char32_t c) {
  return (c >= 0x1 && c <= 0x8) || c == 0xB || (c >= 0xD && c <= 0x1F) ||
         (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const auto lead = static_cast<unsigned char>(c);
    // The parser's text is UTF-8; a sequence is decoded only to be looked at.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > 1 && at + length <= text.size()) {
      char32_t code = lead & (0x7F >> length);
      for (std::size_t i = 1; i < length; ++i) code = code << 6 | (text[at + i] & 0x3F);
      if (writtenAsReference(code)) {
        out += fmt::format("&#x{:X};", static_cast<std::uint32_t>(code));
      } else {
        out.append(text, at, length);
      }
      at += length - 1;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += inAttribute ? "<" : "&lt;"; break;
      case '>': out += inAttribute ? ">" : "&gt;"; break;
      case '"': out += inAttribute ? "&quot;" : "\""; break;
      default:
        if (lead < 0x80 && writtenAsReference(lead)) {
          out += fmt::format("&#x{:X};", lead);
        } else {
          out += c;
        }
    }
  }
}

std::string tagName(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  GumboStringPiece original = element.original_tag;
  gumbo_tag_from_original_text(&original);
  std::string name(original.data ? original.data : "", original.data ? original.length : 0);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.empty() ? "span" : name;
}

const GumboVector& childrenOf(const GumboNode& node) {
  return node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
}

// A parser drops the first newline of these, so one that their text begins with is written twice.
bool dropsFirstNewline(const GumboNode& node) {
  return isHtml(&node, GUMBO_TAG_PRE) || isHtml(&node, GUMBO_TAG_LISTING) ||
         isHtml(&node, GUMBO_TAG_TEXTAREA);
}

// An attribute's name that a parser reads only with an error: a quote or a "<" in it, or an "=" at
// its start. Nothing that a page can mean by one is read by litehtml.
bool misnamed(std::string_view name) {
  return name.find_first_of("\"'<") != name.npos || name.starts_with('=');
}

std::string_view prefixOf(const GumboAttribute& attribute) {
  switch (attribute.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK: return "xlink:";
    case GUMBO_ATTR_NAMESPACE_XML: return "xml:";
    case GUMBO_ATTR_NAMESPACE_XMLNS:
      return std::string_view(attribute.name) == "xmlns" ? "" : "xmlns:";
    default: return "";
  }
}

const char* attributeOf(const GumboElement& element, const char* name) {
  const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
  return found ? found->value : nullptr;
}

const GumboNode& childAt(const GumboVector& children, unsigned i) {
  return *static_cast<const GumboNode*>(children.data[i]);
}

bool isElement(const GumboNode& node) {
  return node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE;
}

bool isText(const GumboNode& node) {
  return node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE;
}

const GumboNode* nextSibling(const GumboNode& node) {
  if (!node.parent) return nullptr;
  const GumboVector& siblings = childrenOf(*node.parent);
  const std::size_t next = node.index_within_parent + 1;
  return next < siblings.length ? &childAt(siblings, static_cast<unsigned>(next)) : nullptr;
}

bool hasAncestor(const GumboNode& node, GumboTag tag) {
  for (const GumboNode* above = &node; above; above = above->parent) {
    if (isHtml(above, tag)) return true;
  }
  return false;
}

// Whether a start tag written inside this element makes an element of its namespace: one of a
// drawing or a formula, but for the points where each lets HTML in.
bool readsForeignTags(const GumboNode& node) {
  if (!isElement(node)) return false;
  const GumboElement& element = node.v.element;
  switch (element.tag_namespace) {
    case GUMBO_NAMESPACE_HTML: return false;
    case GUMBO_NAMESPACE_SVG:
      return element.tag != GUMBO_TAG_FOREIGNOBJECT && element.tag != GUMBO_TAG_DESC &&
             element.tag != GUMBO_TAG_TITLE;
    case GUMBO_NAMESPACE_MATHML:
      switch (element.tag) {
        case GUMBO_TAG_MI:
        case GUMBO_TAG_MO:
        case GUMBO_TAG_MN:
        case GUMBO_TAG_MS:
        case GUMBO_TAG_MTEXT: return false;
        case GUMBO_TAG_ANNOTATION_XML: {
          const char* encoding = attributeOf(element, "encoding");
          const auto is = [&](std::string_view name) {
            return std::string_view(encoding).size() == name.size() &&
                   startsWithNoCase(encoding, 0, name);
          };
          return !encoding || !(is("text/html") || is("application/xhtml+xml"));
        }
        default: return true;
      }
  }
  return true;
}

// What a paragraph around an element stops at, as the parser looks for one to close.
bool endsButtonScope(const GumboNode& node) {
  const GumboElement& element = node.v.element;
  switch (element.tag_namespace) {
    case GUMBO_NAMESPACE_HTML:
      switch (element.tag) {
        case GUMBO_TAG_APPLET:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_MARQUEE:
        case GUMBO_TAG_OBJECT:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_BUTTON: return true;
        default: return false;
      }
    case GUMBO_NAMESPACE_MATHML:
      switch (element.tag) {
        case GUMBO_TAG_MI:
        case GUMBO_TAG_MO:
        case GUMBO_TAG_MN:
        case GUMBO_TAG_MS:
        case GUMBO_TAG_MTEXT:
        case GUMBO_TAG_ANNOTATION_XML: return true;
        default: return false;
      }
    case GUMBO_NAMESPACE_SVG:
      return element.tag == GUMBO_TAG_FOREIGNOBJECT || element.tag == GUMBO_TAG_DESC ||
             element.tag == GUMBO_TAG_TITLE;
  }
  return false;
}

// The start tags that close a paragraph that holds the element that they open.
bool closesParagraph(const GumboNode& node) {
  if (!isHtmlElement(node)) return false;
  switch (node.v.element.tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_XMP: return true;
    default: return false;
  }
}

// The tags that a table reads as its own wherever they stand in it, and the element that is put
// in front of a table once it has been written in it would hold none of them.
bool readByTable(const GumboNode& node) {
  if (!isElement(node) || node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
  switch (node.v.element.tag) {
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_FRAMESET: return true;
    default: return node.type == GUMBO_NODE_TEMPLATE;
  }
}

// The end tags that close every element open inside theirs, a form among them.
bool closesWhatItHolds(const GumboNode& node) {
  if (!isHtmlElement(node)) return false;
  switch (node.v.element.tag) {
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_MARQUEE:
    case GUMBO_TAG_OBJECT: return true;
    default: return closesParagraph(node) && node.v.element.tag != GUMBO_TAG_HR;
  }
}

// A form whose last child is a text. The parser keeps the text in the form only when the form is
// closed as what holds it closes: at its own end tag, it puts the text after the form.
bool endsInText(const GumboNode& form) {
  if (!isHtml(&form, GUMBO_TAG_FORM)) return false;
  const GumboVector& children = form.v.element.children;
  return children.length > 0 && isText(childAt(children, children.length - 1));
}

bool closedWithParent(const GumboNode& form) {
  return endsInText(form) && !nextSibling(form) && closesWhatItHolds(*form.parent);
}

bool isHeading(const GumboNode* node) {
  return isHtml(node, GUMBO_TAG_H1) || isHtml(node, GUMBO_TAG_H2) || isHtml(node, GUMBO_TAG_H3) ||
         isHtml(node, GUMBO_TAG_H4) || isHtml(node, GUMBO_TAG_H5) || isHtml(node, GUMBO_TAG_H6);
}

bool isItem(const GumboNode* node) {
  return isHtml(node, GUMBO_TAG_LI) || isHtml(node, GUMBO_TAG_DD) || isHtml(node, GUMBO_TAG_DT);
}

// The elements that the parser opens again where one was left open, and copies into the element
// that its misnested end tag finds after it.
bool isFormatting(const GumboNode& node) {
  if (!isHtmlElement(node)) return false;
  switch (node.v.element.tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_B:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_I:
    case GUMBO_TAG_NOBR:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_U: return true;
    default: return false;
  }
}

// Where the parser stops as it looks for an item to close at an item's start tag: at the elements
// that it treats apart from the others, but for these three.
bool endsItemSearch(const GumboNode& node) {
  if (isHtml(&node, GUMBO_TAG_ADDRESS) || isHtml(&node, GUMBO_TAG_DIV) ||
      isHtml(&node, GUMBO_TAG_P)) {
    return false;
  }
  if (!isHtmlElement(node)) return endsButtonScope(node);
  if (closesParagraph(node) || readByTable(node) || isVoid(node.v.element.tag)) return true;
  switch (node.v.element.tag) {
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_ISINDEX:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MARQUEE:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_TITLE: return true;
    default: return false;
  }
}

// Whether an item's start tag closes this one that holds it.
bool closesItem(const GumboNode& item, const GumboNode* above) {
  return isHtml(&item, GUMBO_TAG_LI) ? isHtml(above, GUMBO_TAG_LI)
                                     : isHtml(above, GUMBO_TAG_DD) || isHtml(above, GUMBO_TAG_DT);
}

// Whether the start tag of this item, read where it stands, would close an item around it. Past
// the depth at which elements are written beside their parents, it is not looked for.
bool closesItemAround(const GumboNode& item) {
  int steps = DEEPEST_ELEMENT;
  for (const GumboNode* above = item.parent; above && isElement(*above) && steps-- > 0;
       above = above->parent) {
    if (closesItem(item, above)) return true;
    if (endsItemSearch(*above)) return false;
  }
  return false;
}

// Of what holds an element, what its start tag would close: a paragraph in the scope of a button,
// an li, a dd or a dt, or a button, each with nothing between that stops the parser's search for
// it.
struct Closable {
  bool paragraph = false;
  bool li = false;
  bool item = false;
  bool button = false;

  static Closable around(const GumboNode& parent) {
    Closable open{true, true, true, true};
    Closable found;
    int steps = DEEPEST_ELEMENT;
    for (const GumboNode* above = &parent; above && isElement(*above) && steps-- > 0;
         above = above->parent) {
      found.paragraph |= open.paragraph && isHtml(above, GUMBO_TAG_P);
      found.li |= open.li && isHtml(above, GUMBO_TAG_LI);
      found.item |= open.item && (isHtml(above, GUMBO_TAG_DD) || isHtml(above, GUMBO_TAG_DT));
      found.button |= open.button && isHtml(above, GUMBO_TAG_BUTTON);
      open = open.inside(*above);
      if (!open.paragraph && !open.li && !open.item && !open.button) break;
    }
    return found;
  }

  // What is left of it for the children of this element.
  Closable inside(const GumboNode& node) const {
    Closable left = *this;
    if (isHtml(&node, GUMBO_TAG_P) || endsButtonScope(node)) left.paragraph = false;
    if (endsItemSearch(node)) left.li = left.item = false;
    if (endsButtonScope(node)) left.button = false;
    return left;
  }

  bool closedBy(const GumboNode& node) const {
    const bool dd = isHtml(&node, GUMBO_TAG_DD) || isHtml(&node, GUMBO_TAG_DT);
    return (paragraph && (closesParagraph(node) || isItem(&node))) ||
           (li && isHtml(&node, GUMBO_TAG_LI)) || (item && dd) ||
           (button && isHtml(&node, GUMBO_TAG_BUTTON));
  }
};

// Whether "</script>" after this text ends the script, as the parser reads a script: not once a
// "<!--" has been followed by a "<script" that is still open.
bool endTagEndsScript(std::string_view text) {
  enum class State { Data, Escaped, DoubleEscaped } state = State::Data;
  const auto scriptTag = [&](std::size_t at, std::string_view tag) {
    const std::size_t after = at + tag.size();
    return startsWithNoCase(text, at, tag) && after < text.size() &&
           (isBlank(text[after]) || text[after] == '/' || text[after] == '>');
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool endsComment = text.compare(at, 3, "-->") == 0;
    switch (state) {
      case State::Data:
        // Its two dashes may be those of a "-->" that follows at once.
        if (text.compare(at, 4, "<!--") == 0) state = State::Escaped, at += 1;
        break;
      case State::Escaped:
        if (endsComment) {
          state = State::Data, at += 2;
        } else if (scriptTag(at, "<script")) {
          state = State::DoubleEscaped, at += 6;
        }
        break;
      case State::DoubleEscaped:
        if (endsComment) {
          state = State::Data, at += 2;
        } else if (scriptTag(at, "</script")) {
          state = State::Escaped, at += 7;
        }
        break;
    }
  }
  return state != State::DoubleEscaped;
}

// Writes the tree as a parser reads it again into the same tree, with no error for it to note
// where it can, and with no element deeper than DEEPEST_ELEMENT: the children of one at that depth
// come after it, in their order, at its own depth. It goes by a stack, since the tree is deep.
//
// Some trees are written only with the errors of the tags that made them, and are written with
// those: a heading that a formatting element's end tag moved into a heading, and one after it; an
// item after a paragraph that ends in a `<noscript>`; a form in a form whose end tag came first.
// Some are read from no text at all: of those, what is written is the nearest tree that is.
// - A heading in a heading that neither of those made, after it; and elements that a formatting
//   element's end tag moved out of their places, where they were left.
// - A form in a form with an item, a paragraph or what ends a scope between: without the inner one.
// - A form's last text, where neither its end nor the end of what holds it closes it, after it.
// - A drawing, a formula or a form in what a table put in front of itself, where that closes what
//   holds the table.
// - The formatting elements that the text after a `<plaintext>` opens again, around it.
// - What follows a `<plaintext>` but the table in front of which it was put, not at all.
class Writer {
 public:
  // Without a doctype, a parser reads a table that a paragraph holds as held by it, as the
  // first parse did; and notes one error, before any element is open.
  std::string write(const GumboNode& document, bool withDoctype) {
    if (withDoctype) out_ += "<!DOCTYPE html>";
    const GumboVector& top = document.v.document.children;
    for (unsigned i = top.length; i-- > 0;) pending_.push_back({&childAt(top, i), 1, Step::Open});
    while (!pending_.empty()) {
      const Item item = pending_.back();
      pending_.pop_back();
      switch (item.step) {
        case Step::Open: open(*item.node, item.depth); break;
        case Step::StartTag: startTag(item.node->v.element); break;
        case Step::EndTag: endTag(item.node->v.element); break;
        case Step::Close:
          openTemplates_ -= item.node->type == GUMBO_NODE_TEMPLATE;
          if (!unclosed_.contains(item.node)) close(*item.node);
          break;
        case Step::CloseWithForm:
          close(*item.node);
          // Its form was closed with it, and no longer takes the forms that follow.
          out_ += "</form>";
          break;
        case Step::Plaintext:
          plaintext(*item.node);
          pending_.clear();
          break;
      }
    }
    return std::move(out_);
  }

 private:
  enum class Step { Open, StartTag, EndTag, Close, CloseWithForm, Plaintext };
  struct Item {
    const GumboNode* node;
    int depth;
    Step step;
  };

  void open(const GumboNode& node, int depth) {
    switch (node.type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE: {
        const GumboNode* parent = node.parent;
        const bool raw = parent && holdsRawText(*parent);
        raw ? void(out_ += node.v.text.text) : appendEscaped(out_, node.v.text.text, false);
        return;
      }
      // Only a drawing or a formula holds one, where it is read as written.
      case GUMBO_NODE_CDATA: cdata(node.v.text.text); return;
      // What it says shows nothing, but litehtml makes an element of it as of the others, which
      // selectors of the n-th child count. Those outside the root, litehtml never reads.
      case GUMBO_NODE_COMMENT:
        if (node.parent && node.parent->type != GUMBO_NODE_DOCUMENT) out_ += "<!---->";
        return;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: break;
      default: return;
    }
    const GumboElement& element = node.v.element;
    if (isHtml(&node, GUMBO_TAG_FORM) && inTablePart(node)) {
      // A parser reads it there only with three errors, whatever is written.
      const long copies = 3L * depth;
      if (formCopiesLeft_ < copies) return;
      formCopiesLeft_ -= copies;
    } else if (const GumboNode* around = formToEnd(node, depth)) {
      // The form around it is closed first, as it was as it was read, where what holds this one
      // is left open; no form after it is left for its end tag to close.
      out_ += "</form>";
      unclosed_.insert(around);
    }
    const GumboVector& children = childrenOf(node);
    // Inside a drawing or a formula, the start tag of either would close it; their end tags are
    // read as what the parser put there.
    if ((isHtml(&node, GUMBO_TAG_BR) || isHtml(&node, GUMBO_TAG_P)) && node.parent &&
        readsForeignTags(*node.parent) && element.attributes.length == 0 && children.length == 0) {
      out_ += isHtml(&node, GUMBO_TAG_BR) ? "</br>" : "</p>";
      return;
    }
    if (isHtml(&node, GUMBO_TAG_PLAINTEXT)) {
      // All that follows it is its text, to the end of the document. One that was put in front
      // of a table is written where it stood in the table, where it is put there again.
      const GumboNode* next = nextSibling(node);
      if (next && isHtml(next, GUMBO_TAG_TABLE) && depth < DEEPEST_ELEMENT && nothingFollows(1)) {
        plaintext_ = &node;
        return;
      }
      plaintext(node);
      pending_.clear();
      return;
    }
    startTag(element);
    if (isVoid(element.tag) && element.tag_namespace == GUMBO_NAMESPACE_HTML) return;
    if (isHtml(&node, GUMBO_TAG_SCRIPT)) {
      std::string text;
      for (unsigned i = 0; i < children.length; ++i) text += childAt(children, i).v.text.text;
      out_ += text;
      // What ended it was the end of the document, and nothing after it is lost.
      if (!endTagEndsScript(text) && nothingFollows(0)) {
        pending_.clear();
        return;
      }
      close(node);
      return;
    }
    if (dropsFirstNewline(node) && children.length > 0) {
      const GumboNode& first = childAt(children, 0);
      if (isText(first) && first.v.text.text[0] == '\n') out_ += '\n';
    }

    // Too deep, it is closed at once, and what it held follows it at the same depth.
    const bool tooDeep = depth >= DEEPEST_ELEMENT;
    if (tooDeep) {
      close(node);
    } else if (plaintext_ && nextSibling(*plaintext_) == &node) {
      pending_.push_back({plaintext_, depth, Step::Plaintext});
    } else {
      pending_.push_back({&node, depth, closeStep(node)});
      openTemplates_ += node.type == GUMBO_NODE_TEMPLATE;
    }
    pushChildren(node, 0, tooDeep ? depth : depth + 1, tooDeep);
    if (const auto found = fostered_.find(&node); found != fostered_.end()) {
      const GumboVector& siblings = childrenOf(*node.parent);
      for (auto i = static_cast<unsigned>(node.index_within_parent); i-- > found->second;) {
        pending_.push_back({&childAt(siblings, i), depth, Step::Open});
      }
    }
  }

  // Children from `from` on, to be written in their order.
  void pushChildren(const GumboNode& node, unsigned from, int inner, bool tooDeep) {
    const GumboVector& children = childrenOf(node);
    for (unsigned i = children.length; i-- > from;) {
      const GumboNode& child = childAt(children, i);
      if (!tooDeep && i > from && inner + 1 < DEEPEST_ELEMENT &&
          madeByEndTag(childAt(children, i - 1), child)) {
        // The formatting element is left open over the heading's start tag, and its end tag,
        // inside the heading, moves the heading beside it and what it held into a copy of it.
        const GumboNode& formatting = childAt(children, i - 1);
        const GumboNode& copy = childAt(child.v.element.children, 0);
        pending_.push_back({&child, inner, closeStep(child)});
        pushChildren(child, 1, inner + 1, false);
        pending_.push_back({&formatting, inner, Step::EndTag});
        pushChildren(copy, 0, inner + 2, false);
        pending_.push_back({&child, inner, Step::StartTag});
        pushChildren(formatting, 0, inner + 1, false);
        pending_.push_back({&formatting, inner, Step::StartTag});
        --i;
        continue;
      }
      pending_.push_back({&child, inner, Step::Open});
      if (!tooDeep && i > from && isHeading(&child) && isHeading(&node)) {
        // A heading that one in front of it is left open for, whose start tag closes that one.
        const GumboNode& before = childAt(children, i - 1);
        if (isHeading(&before) && closeStep(before) == Step::Close) unclosed_.insert(&before);
      }
      if (!tooDeep && i > from && inner + 1 < DEEPEST_ELEMENT && isItem(&child)) {
        // A paragraph in front of it is left open, with the element that it ends in, which stops
        // the search for an item to close; the item's start tag closes the paragraph after it.
        const std::vector<const GumboNode*> open = leftOpenIn(childAt(children, i - 1), inner);
        if (!open.empty() && closesItemAround(child)) unclosed_.insert(open.begin(), open.end());
      }
      if (tooDeep || !isHtml(&child, GUMBO_TAG_TABLE)) continue;
      // The elements that were put in front of it are written in it, where they are put there
      // again, and not in front of it, where their tags would close what holds them.
      const unsigned first = std::max(fosteredFrom(child), from);
      if (first == i) continue;
      fostered_[&child] = first;
      i = first;
    }
  }

  static Step closeStep(const GumboNode& node) {
    const GumboVector& children = childrenOf(node);
    const bool withForm =
        children.length > 0 && closedWithParent(childAt(children, children.length - 1));
    return withForm ? Step::CloseWithForm : Step::Close;
  }

  // Whether a heading in a heading is one that the end tag of the formatting element in front of
  // it moved there, with a copy of that element, which the parser makes of nothing else.
  static bool madeByEndTag(const GumboNode& formatting, const GumboNode& heading) {
    if (!isHeading(&heading) || !isHeading(heading.parent) || !isFormatting(formatting)) {
      return false;
    }
    const GumboVector& children = heading.v.element.children;
    if (children.length == 0) return false;
    const GumboNode& copy = childAt(children, 0);
    if (!isHtmlElement(copy) || copy.v.element.tag != formatting.v.element.tag) return false;
    const GumboVector& ours = formatting.v.element.attributes;
    const GumboVector& its = copy.v.element.attributes;
    if (ours.length != its.length) return false;
    for (unsigned i = 0; i < ours.length; ++i) {
      const auto& a = *static_cast<const GumboAttribute*>(ours.data[i]);
      const auto& b = *static_cast<const GumboAttribute*>(its.data[i]);
      if (a.attr_namespace != b.attr_namespace || std::string_view(a.name) != b.name ||
          std::string_view(a.value) != b.value) {
        return false;
      }
    }
    return true;
  }

  // A paragraph at this depth that ends in a `<noscript>`, and what holds that in it, which can be
  // left open with it: elements that the parser neither opens again nor treats apart.
  static std::vector<const GumboNode*> leftOpenIn(const GumboNode& paragraph, int depth) {
    if (!isHtml(&paragraph, GUMBO_TAG_P)) return {};
    std::vector<const GumboNode*> open{&paragraph};
    for (const GumboNode* at = &paragraph; ++depth < DEEPEST_ELEMENT;) {
      const GumboVector& children = at->v.element.children;
      if (children.length == 0) return {};
      at = &childAt(children, children.length - 1);
      if (!isHtmlElement(*at) || closeStep(*at) != Step::Close) return {};
      open.push_back(at);
      if (isHtml(at, GUMBO_TAG_NOSCRIPT)) return open;
      if (isFormatting(*at) || endsItemSearch(*at) || isHtml(at, GUMBO_TAG_ADDRESS) ||
          isHtml(at, GUMBO_TAG_DIV) || isHtml(at, GUMBO_TAG_P)) {
        return {};
      }
    }
    return {};
  }

  // The form that holds this one, where the parser had closed it before this one opened, and that
  // can be closed so again: nothing of a template or a scope between, nothing after in it, and a
  // parent of this one that the form's end tag leaves open.
  const GumboNode* formToEnd(const GumboNode& form, int depth) const {
    if (!isHtml(&form, GUMBO_TAG_FORM) || depth >= DEEPEST_ELEMENT || openTemplates_ > 0) {
      return nullptr;
    }
    const GumboNode* parent = form.parent;
    if (isItem(parent) || isHtml(parent, GUMBO_TAG_P) || isHtml(parent, GUMBO_TAG_OPTION) ||
        isHtml(parent, GUMBO_TAG_OPTGROUP) || isHtml(parent, GUMBO_TAG_RB) ||
        isHtml(parent, GUMBO_TAG_RP) || isHtml(parent, GUMBO_TAG_RT) ||
        isHtml(parent, GUMBO_TAG_RTC)) {
      return nullptr;
    }
    const GumboNode* below = &form;
    int steps = DEEPEST_ELEMENT;
    for (const GumboNode* above = parent; above && isElement(*above) && steps-- > 0;
         above = above->parent) {
      if (isHtml(above, GUMBO_TAG_FORM)) {
        const GumboVector& children = above->v.element.children;
        return &childAt(children, children.length - 1) == below ? above : nullptr;
      }
      if (endsButtonScope(*above) && !isHtml(above, GUMBO_TAG_BUTTON)) return nullptr;
      below = above;
    }
    return nullptr;
  }

  // A CDATA section is read as it is written, but for the characters that stand in the text only
  // as references, which are written between two sections; and a "]]>", which ends one.
  void cdata(std::string_view text) {
    bool inSection = false;
    const auto section = [&](bool open) {
      if (open != inSection) out_ += open ? "<![CDATA[" : "]]>";
      inSection = open;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto lead = static_cast<unsigned char>(text[at]);
      const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      std::string one;
      appendEscaped(one, text.substr(at, length), false);
      if (one.starts_with("&#x")) {
        section(false);
        out_ += one;
      } else {
        section(true);
        if (text.compare(at, 3, "]]>") == 0) {
          // Its ">" begins the next section.
          out_ += "]]";
          section(false);
          section(true);
          at += 2;
        }
        out_.append(text, at, length);
      }
      at += length - 1;
    }
    section(false);
  }

  void endTag(const GumboElement& element) {
    out_ += "</";
    out_ += tagName(element);
    out_ += '>';
  }

  void startTag(const GumboElement& element) {
    out_ += '<';
    out_ += tagName(element);
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
      if (misnamed(attribute.name)) continue;
      out_ += ' ';
      out_ += prefixOf(attribute);
      out_ += attribute.name;
      out_ += "=\"";
      appendEscaped(out_, attribute.value, true);
      out_ += '"';
    }
    out_ += '>';
  }

  void close(const GumboNode& node) {
    if (endsInText(node)) {
      // At the end of the document, the end of the document closes it.
      if (nothingFollows(0)) {
        pending_.clear();
        return;
      }
      if (closedWithParent(node)) return;
    }
    endTag(node.v.element);
  }

  // What the text after a `<plaintext>` is put in are the formatting elements that it opened again,
  // which are written around it; then all its text.
  void plaintext(const GumboNode& node) {
    std::string text;
    std::vector<const GumboNode*> inside;
    const GumboVector& children = node.v.element.children;
    for (unsigned i = children.length; i-- > 0;) inside.push_back(&childAt(children, i));
    while (!inside.empty()) {
      const GumboNode& next = *inside.back();
      inside.pop_back();
      if (isText(next)) text += next.v.text.text;
      if (next.type != GUMBO_NODE_ELEMENT) continue;
      startTag(next.v.element);
      const GumboVector& held = next.v.element.children;
      for (unsigned i = held.length; i-- > 0;) inside.push_back(&childAt(held, i));
    }
    startTag(node.v.element);
    out_ += text;
  }

  // Whether all that is still to be written, past the next `skip` steps, is end tags, or a body or
  // head that the parser would make as it is, which the end of the document does as well.
  bool nothingFollows(std::size_t skip) const {
    for (std::size_t i = pending_.size() - std::min(skip, pending_.size()); i-- > 0;) {
      const Item& item = pending_[i];
      if (item.step == Step::Close || item.step == Step::CloseWithForm) continue;
      if (item.step != Step::Open) return false;
      const GumboNode& node = *item.node;
      if (!(isHtml(&node, GUMBO_TAG_BODY) || isHtml(&node, GUMBO_TAG_HEAD)) ||
          node.v.element.attributes.length > 0 || node.v.element.children.length > 0) {
        return false;
      }
    }
    return true;
  }

  // The first of the elements in front of a table that are written in it: from the first whose tag
  // would close what holds it, or whose `a` or `nobr` would close one around it, up to the table.
  static unsigned fosteredFrom(const GumboNode& table) {
    const GumboNode& parent = *table.parent;
    const GumboVector& siblings = childrenOf(parent);
    const auto at = static_cast<unsigned>(table.index_within_parent);
    const Closable around = Closable::around(parent);
    unsigned first = at;
    for (unsigned i = at; i-- > 0;) {
      const GumboNode& sibling = childAt(siblings, i);
      // A table puts a text in front of itself only for a letter that is not a blank.
      if (sibling.type == GUMBO_NODE_TEXT) continue;
      if (!isElement(sibling)) break;
      bool anchor = false;
      bool nobr = false;
      bool closes = false;
      bool readable = true;
      std::vector<std::pair<const GumboNode*, Closable>> inside{{&sibling, around}};
      while (!inside.empty() && readable) {
        const auto [next, closable] = inside.back();
        inside.pop_back();
        if (!isElement(*next)) continue;
        const bool nested = next != &sibling;
        readable = !(readByTable(*next) && !(nested && heldWhereItStands(*next))) &&
                   !readsForeignTags(*next);
        anchor |= isHtml(next, GUMBO_TAG_A);
        nobr |= isHtml(next, GUMBO_TAG_NOBR);
        closes = closes || closable.closedBy(*next) ||
                 (!nested && isHeading(next) && isHeading(&parent));
        // What a template holds is read apart, whatever holds it.
        if (next->type == GUMBO_NODE_TEMPLATE) continue;
        const GumboVector& held = next->v.element.children;
        const Closable within = closable.inside(*next);
        for (unsigned j = 0; j < held.length; ++j) inside.push_back({&childAt(held, j), within});
      }
      if (!readable) break;
      if (closes || (anchor && hasAncestor(parent, GUMBO_TAG_A)) ||
          (nobr && hasAncestor(parent, GUMBO_TAG_NOBR))) {
        first = i;
      }
    }
    return first;
  }

  // What the table reads as its own only where it would hold it itself, and leaves in an element
  // that was put in front of it.
  static bool heldWhereItStands(const GumboNode& node) {
    return isHtml(&node, GUMBO_TAG_SCRIPT) || isHtml(&node, GUMBO_TAG_STYLE) ||
           isHtml(&node, GUMBO_TAG_SELECT) || node.type == GUMBO_NODE_TEMPLATE;
  }

  // A form that a table, a row group or a row holds is always empty: the parser closes it at once.
  // litehtml shows nothing of it but the empty row of the table that it puts around it.
  static bool inTablePart(const GumboNode& form) {
    const GumboNode* parent = form.parent;
    return isHtml(parent, GUMBO_TAG_TABLE) || isHtml(parent, GUMBO_TAG_TBODY) ||
           isHtml(parent, GUMBO_TAG_THEAD) || isHtml(parent, GUMBO_TAG_TFOOT) ||
           isHtml(parent, GUMBO_TAG_TR);
  }

  std::string out_;
  std::vector<Item> pending_;
  // The elements whose end tags are not written: the parser closes them itself.
  std::unordered_set<const GumboNode*> unclosed_;
  // Templates open where the writing stands, in which forms are read inside forms.
  int openTemplates_ = 0;
  // A `<plaintext>` that was put in front of a table, and is written at the table's end.
  const GumboNode* plaintext_ = nullptr;
  // The tables in front of which elements are written in them, with the first of those.
  std::unordered_map<const GumboNode*, unsigned> fostered_;
  // Of the open elements that litehtml's parser copies for the errors of forms in tables, as old
  // pages write them: past this many, some 8 MiB, such forms are left out.
  long formCopiesLeft_ = 1L << 20;
};

// The words that litehtml would make of a text, or more.
long wordsIn(std::string_view text) {
  long words = 0;
  bool inWord = false;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    // Each letter that is not ASCII begins one byte of 0b11xxxxxx.
    words += (!blank && !inWord) || (static_cast<unsigned char>(c) >= 0xC0);
    inWord = !blank;
  }
  return words;
}

// litehtml makes an element of each blank of a text, as of each word.
long blanksIn(std::string_view text) {
  return std::ranges::count_if(text, [](char c) { return isBlank(c) || c == '\v'; });
}

struct Shape {
  int deepest = 0;
  // Every element that litehtml makes of the document: of each tag, comment, word and blank.
  long elements = 0;
  // Its text is left out, and litehtml's parser would note each letter of it, with a copy of
  // the open elements.
  bool framed = false;
  // A table that a paragraph holds, as a parser reads it only without a doctype.
  bool tableInParagraph = false;
};

// The parser keeps a copy of the open elements with every error that it notes, and a page of
// thousands of unclosed tags has as many errors: none are wanted.
const GumboOutput& parse(ParserMemory& memory, const std::string& html) {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  options.allocator = ParserMemory::allocate;
  options.deallocator = ParserMemory::deallocate;
  options.userdata = &memory;
  const GumboOutput* parsed = memory.parse(options, html);
  if (!parsed) {
    throw PageRefused(
        fmt::format("its document takes more than {} MiB to read", PARSER_BYTES / (1024 * 1024)));
  }
  return *parsed;
}

// What litehtml will name each element, and the id and class that it will read.
void addNames(const GumboElement& element, DocumentNames& names) {
  names.addElement(tagName(element), attributeOf(element, "id"), attributeOf(element, "class"));
}

Shape shapeOf(const GumboNode& document, DocumentNames* names) {
  Shape shape;
  struct Pending {
    const GumboNode* node;
    int depth;
    bool inParagraph;  // A paragraph holds it, with nothing between that ends the search.
  };
  std::vector<Pending> pending{{&document, 0, false}};
  while (!pending.empty()) {
    const auto [node, depth, inParagraph] = pending.back();
    pending.pop_back();
    shape.deepest = std::max(shape.deepest, depth);
    switch (node->type) {
      case GUMBO_NODE_TEXT: {
        const std::string_view text = node->v.text.text;
        // litehtml makes one of a script's text, whatever its namespace; and a style element
        // keeps only the text of what it makes of its words and blanks.
        const GumboNode* parent = node->parent;
        const bool whole =
            parent && parent->type == GUMBO_NODE_ELEMENT &&
            (parent->v.element.tag == GUMBO_TAG_SCRIPT || parent->v.element.tag == GUMBO_TAG_STYLE);
        shape.elements += whole ? 1 : wordsIn(text) + blanksIn(text);
        continue;
      }
      case GUMBO_NODE_WHITESPACE: shape.elements += blanksIn(node->v.text.text); continue;
      case GUMBO_NODE_CDATA:
      case GUMBO_NODE_COMMENT: ++shape.elements; continue;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE:
        ++shape.elements;
        if (names) addNames(node->v.element, *names);
        shape.framed |= node->v.element.tag == GUMBO_TAG_FRAMESET;
        shape.tableInParagraph |= inParagraph && isHtml(node, GUMBO_TAG_TABLE);
        break;
      case GUMBO_NODE_DOCUMENT: break;
      default: continue;
    }
    const bool paragraph = isHtml(node, GUMBO_TAG_P);
    const bool holds = node->type != GUMBO_NODE_DOCUMENT &&
                       (paragraph || (inParagraph && !endsButtonScope(*node)));
    const GumboVector& children = childrenOf(*node);
    for (unsigned i = 0; i < children.length; ++i) {
      const auto* child = static_cast<const GumboNode*>(children.data[i]);
      // litehtml reads only the root element, and neither comments nor blanks beside it.
      if (node->type == GUMBO_NODE_DOCUMENT && child->type != GUMBO_NODE_ELEMENT) continue;
      const bool element = child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE;
      pending.push_back({child, depth + element, holds});
    }
  }
  return shape;
}

// In the order of the tree, as litehtml reads the attributes of its elements. litehtml makes no
// element of a template, nor of what it holds.
void addReferences(const GumboNode& document, std::vector<DocumentReference>& references) {
  using Kind = DocumentReference::Kind;
  std::vector<const GumboNode*> pending{&document};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (node->type == GUMBO_NODE_ELEMENT) {
      const GumboElement& element = node->v.element;
      const char* value = nullptr;
      switch (element.tag) {
        case GUMBO_TAG_BASE:
          if ((value = attributeOf(element, "href"))) references.push_back({Kind::Base, value});
          break;
        case GUMBO_TAG_LINK:
          // litehtml reads a sheet only for a `rel` of exactly this.
          if (const char* rel = attributeOf(element, "rel");
              rel && std::string_view(rel) == "stylesheet" &&
              (value = attributeOf(element, "href")) && *value) {
            references.push_back({Kind::StyleSheet, value});
          }
          break;
        case GUMBO_TAG_IMG:
          if ((value = attributeOf(element, "src")) && *value) {
            references.push_back({Kind::Picture, value});
          }
          break;
        case GUMBO_TAG_STYLE: {
          DocumentReference style{Kind::Style, ""};
          for (unsigned i = 0; i < element.children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
                child->type == GUMBO_NODE_CDATA) {
              style.text += child->v.text.text;
            }
          }
          references.push_back(std::move(style));
          break;
        }
        default: break;
      }
    } else if (node->type != GUMBO_NODE_DOCUMENT) {
      continue;
    }
    const GumboVector& children = childrenOf(*node);
    for (unsigned i = children.length; i-- > 0;) {
      pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
  }
}

}  // namespace

PageRefused documentTooLarge() {
  return PageRefused(fmt::format("its document is larger than {} KiB", DOCUMENT_BYTES / 1024));
}

std::string boundedDocument(std::string html, DocumentNames* names,
                            std::vector<DocumentReference>* references, long* elements) {
  if (html.size() > DOCUMENT_BYTES) throw documentTooLarge();
  checkAttributes(html);
  if (names) *names = {};
  if (references) references->clear();
  const auto checkShape = [](const Shape& shape) {
    if (shape.elements > ELEMENTS) {
      throw PageRefused(fmt::format("its document makes more than {} elements", ELEMENTS));
    }
  };
  std::string written;
  {
    ParserMemory memory;
    const GumboOutput& parsed = parse(memory, html);
    const Shape shape = shapeOf(*parsed.document, nullptr);
    checkShape(shape);
    const bool quirky = parsed.document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;
    written = Writer().write(*parsed.document, !(quirky && shape.tableInParagraph));
  }
  // What litehtml makes is what it reads of the writing, which is parsed over again to count it:
  // it is our parse's tree, but for one too deep or framed, and for the trees that no text is
  // read as, which are written as the nearest that is.
  ParserMemory memory;
  const GumboOutput& reparsed = parse(memory, written);
  const Shape shape = shapeOf(*reparsed.document, names);
  checkShape(shape);
  if (elements) *elements = shape.elements;
  if (references) addReferences(*reparsed.document, *references);
  return written;
}

}  // namespace rt
