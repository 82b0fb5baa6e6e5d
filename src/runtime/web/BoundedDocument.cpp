#include "runtime/web/BoundedDocument.h"

#include <fmt/core.h>
#include <gumbo.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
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

bool isHtml(const GumboNode* node, GumboTag tag) {
  return node && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
         node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

// Their text is written as it stands, since a parser reads it so; the same tags in a drawing or a
// formula hold elements and text as any other.
bool holdsRawText(const GumboNode& node) {
  if (node.type != GUMBO_NODE_ELEMENT || node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML) {
    return false;
  }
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

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += inAttribute ? "<" : "&lt;"; break;
      case '>': out += inAttribute ? ">" : "&gt;"; break;
      case '"': out += inAttribute ? "&quot;" : "\""; break;
      default: out += c;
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

// Writes the tree as a parser reads it again into the same tree, with no error for it to note,
// and with no element deeper than DEEPEST_ELEMENT: the children of one at that depth come after
// it, in their order, at its own depth. It goes by a stack, since the tree is deep.
class Writer {
 public:
  // Without a doctype, a parser reads a table that a paragraph holds as held by it, as the
  // first parse did; and notes one error, before any element is open.
  std::string write(const GumboNode& document, bool withDoctype) {
    if (withDoctype) out_ += "<!DOCTYPE html>";
    const GumboVector& top = document.v.document.children;
    for (unsigned i = top.length; i-- > 0;) {
      pending_.push_back({static_cast<const GumboNode*>(top.data[i]), 1, false});
    }
    while (!pending_.empty()) {
      const Item item = pending_.back();
      pending_.pop_back();
      item.closing ? close(*item.node) : open(*item.node, item.depth);
    }
    return std::move(out_);
  }

 private:
  struct Item {
    const GumboNode* node;
    int depth;
    bool closing;
  };

  void open(const GumboNode& node, int depth) {
    switch (node.type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA: {
        const GumboNode* parent = node.parent;
        const bool raw = parent && holdsRawText(*parent);
        raw ? void(out_ += node.v.text.text) : appendEscaped(out_, node.v.text.text, false);
        return;
      }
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
    }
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
    if (isVoid(element.tag) && element.tag_namespace == GUMBO_NAMESPACE_HTML) return;
    const GumboVector& children = childrenOf(node);
    if (isHtml(&node, GUMBO_TAG_PLAINTEXT)) {
      // All that follows it is its text, to the end of the document.
      for (unsigned i = 0; i < children.length; ++i) {
        out_ += static_cast<const GumboNode*>(children.data[i])->v.text.text;
      }
      pending_.clear();
      return;
    }
    if (dropsFirstNewline(node) && children.length > 0) {
      const auto& first = *static_cast<const GumboNode*>(children.data[0]);
      if ((first.type == GUMBO_NODE_TEXT || first.type == GUMBO_NODE_WHITESPACE) &&
          first.v.text.text[0] == '\n') {
        out_ += '\n';
      }
    }

    // Too deep, it is closed at once, and what it held follows it at the same depth.
    const bool tooDeep = depth >= DEEPEST_ELEMENT;
    if (tooDeep) close(node);
    if (!tooDeep) pending_.push_back({&node, depth, true});
    for (unsigned i = children.length; i-- > 0;) {
      pending_.push_back(
          {static_cast<const GumboNode*>(children.data[i]), tooDeep ? depth : depth + 1, false});
    }
  }

  void close(const GumboNode& node) {
    out_ += "</";
    out_ += tagName(node.v.element);
    out_ += '>';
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
  long words = 0;
  // Every element that litehtml makes of the document: of each tag, comment, word and blank.
  long elements = 0;
  // Its text is left out, and litehtml's parser would note each letter of it, with a copy of
  // the open elements.
  bool framed = false;
  // A table that a paragraph holds, as a parser reads it only without a doctype.
  bool tableInParagraph = false;
};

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

const char* attributeOf(const GumboElement& element, const char* name) {
  const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
  return found ? found->value : nullptr;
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
        shape.words += wordsIn(text);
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
  std::string written;
  bool same = false;
  {
    ParserMemory memory;
    const GumboOutput& parsed = parse(memory, html);
    const Shape shape = shapeOf(*parsed.document, names);
    if (shape.words > WORDS) {
      throw PageRefused(fmt::format("its text has more than {} words", WORDS));
    }
    if (shape.elements > ELEMENTS) {
      throw PageRefused(fmt::format("its document makes more than {} elements", ELEMENTS));
    }
    if (elements) *elements = shape.elements;
    const bool quirky = parsed.document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;
    written = Writer().write(*parsed.document, !(quirky && shape.tableInParagraph));
    same = shape.deepest <= DEEPEST_ELEMENT && !shape.framed;
    if (same && references) addReferences(*parsed.document, *references);
  }
  // What is written of a tree that is too deep, or framed, is another tree: the elements that
  // litehtml makes, and what they name, are those of what it reads, which is parsed over again.
  if (!same && (names || elements || references)) {
    if (names) *names = {};
    ParserMemory memory;
    const GumboOutput& reparsed = parse(memory, written);
    const Shape shape = shapeOf(*reparsed.document, names);
    if (elements) *elements = shape.elements;
    if (references) addReferences(*reparsed.document, *references);
  }
  return written;
}

}  // namespace rt
