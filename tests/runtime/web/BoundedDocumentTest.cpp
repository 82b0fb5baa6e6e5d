#include "runtime/web/BoundedDocument.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <gumbo.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/web/StyleSheets.h"

namespace {

// A text with the bytes that would not show written as escapes, so that a difference can be read.
std::string visible(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\\' || c == '\'') {
      shown += fmt::format("\\x{:02X}", byte);
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string nameOf(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  GumboStringPiece name = element.original_tag;
  gumbo_tag_from_original_text(&name);
  std::string lower(name.data, name.length);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// An attribute's name that the writing leaves out, since a parser reads it only with an error.
bool misnamed(std::string_view name) {
  return name.find_first_of("\"'<") != name.npos || name.starts_with('=');
}

// The tree that litehtml's parser makes of a document, from its root, one node to a line: each
// element with its namespace and attributes, each text, each CDATA with its text, and of a comment
// only that it is there, since nothing of what it says is drawn. Texts side by side are one, as a
// table's foster parenting can leave them and as they are drawn.
std::string treeOf(std::string_view html, bool withMisnamed = true) {
  GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  std::string tree;
  std::string text;
  bool inText = false;
  const auto endText = [&](int depth) {
    if (inText) tree += fmt::format("{}'{}'\n", std::string(depth, ' '), visible(text));
    inText = false;
    text.clear();
  };
  const auto describe = [&](const GumboNode& node, int depth, auto& self) -> void {
    const std::string indent(depth, ' ');
    switch (node.type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
        inText = true;
        text += node.v.text.text;
        return;
      case GUMBO_NODE_CDATA:
        endText(depth);
        tree += indent + fmt::format("<![CDATA['{}']]>\n", visible(node.v.text.text));
        return;
      case GUMBO_NODE_COMMENT:
        endText(depth);
        tree += indent + "<!---->\n";
        return;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: break;
      default: return;
    }
    endText(depth);
    const GumboElement& element = node.v.element;
    tree += indent + fmt::format("<{} {}", nameOf(element), int(element.tag_namespace));
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
      if (!withMisnamed && misnamed(attribute.name)) continue;
      tree += fmt::format(" {}:{}='{}'", int(attribute.attr_namespace), visible(attribute.name),
                          visible(attribute.value));
    }
    tree += ">\n";
    for (unsigned i = 0; i < element.children.length; ++i) {
      self(*static_cast<const GumboNode*>(element.children.data[i]), depth + 1, self);
    }
    endText(depth + 1);
  };
  describe(*parsed->root, 0, describe);
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return tree;
}

struct Read {
  std::string written;
  rt::DocumentNames names;
  std::vector<rt::DocumentReference> references;
  long elements = 0;
};

Read read(const std::string& html) {
  Read read;
  read.written = rt::boundedDocument(html, &read.names, &read.references, &read.elements);
  return read;
}

// Each byte of the texts of a tree, which are all that a page's texts may be made of.
std::vector<bool> bytesOf(const std::string& tree) {
  std::vector<bool> bytes(256);
  for (const char c : tree) bytes[static_cast<unsigned char>(c)] = true;
  return bytes;
}

// What is given to litehtml is a writing that is written again as the same tree, and what is
// counted of a page is what litehtml will make of that writing: its elements, names and
// references.
void expectWrittenAgainAsItself(const Read& first) {
  const Read again = read(first.written);
  EXPECT_EQ(treeOf(again.written), treeOf(first.written)) << "written again, it changes";
  EXPECT_EQ(again.elements, first.elements);
  EXPECT_EQ(again.names.tags, first.names.tags);
  EXPECT_EQ(again.names.ids, first.names.ids);
  EXPECT_EQ(again.names.classes, first.names.classes);
  ASSERT_EQ(again.references.size(), first.references.size());
  for (std::size_t i = 0; i < first.references.size(); ++i) {
    EXPECT_EQ(again.references[i].kind, first.references[i].kind);
    EXPECT_EQ(again.references[i].text, first.references[i].text);
  }
}

// No byte of what is written comes from anywhere but the page. A writing of a plaintext is the
// nearest tree only once: written again, what follows the plaintext there may be lost too, so it is
// not written again.
void expectCountedAsWritten(const std::string& page, const Read& first, bool again = true) {
  if (again) expectWrittenAgainAsItself(first);
  const auto read = bytesOf(treeOf(page) + "\xEF\xBF\xBD");
  const auto written = bytesOf(treeOf(first.written));
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_TRUE(read[byte] || !written[byte]) << fmt::format("a byte 0x{:02X} from nowhere", byte);
  }
}

// Parses the page, writes it, parses the writing and compares the two trees.
void expectReadBack(const std::string& page) {
  SCOPED_TRACE("the page '" + visible(page) + "'");
  const Read first = read(page);
  SCOPED_TRACE("written '" + visible(first.written) + "'");
  EXPECT_EQ(treeOf(first.written), treeOf(page));
  expectCountedAsWritten(page, first);
}

// Documents as pages hold them, each of which the writing had made into another tree.
TEST(BoundedDocument, WritesEachDocumentSoThatItIsReadBackAsTheSameTree) {
  const std::string pages[] = {
      "<div><form class=f>Sign up</div>",
      "<div><form class=f>Sign up</div></form><form class=g>more</form>",
      "<li><form>a<li>b",
      "<span><form class=f>at the end",
      "<table border=1><tr><td>cell</td></tr><plaintext>raw &amp; <b>text</b></table>",
      "<table><tr><td><table><caption>x</caption><plaintext>inner",
      "<svg width=50 height=20><![CDATA[ <b>cdata</b> & ]]><text x=0 y=10>t</text></svg>",
      "<math><mi>x</mi><![CDATA[ a < b ]]></math>",
      "<svg><![CDATA[ends in ]]",
      "<svg></br><isindex/>",
      "<math></p><isindex/>",
      "<math><annotation-xml encoding=text/html></br></p></math>",
      "<p><table><pre>",
      "<p><table><div>a</div><hr><td>b</table>c",
      "<a><table><s><a>",
      "<nobr><table><ul><nobr>",
      "<script><!--<script>",
      "<body><p>x<script><!--<script>a</script>b",
      "<script><!--<script></script>--></script><p>after",
      "<p>&#x1;&#x81;&#xFDD0;&#xFFFE;&#x1FFFF;&#x7F;&#x9F;&#xB;</p><b title='&#x1;&#13;'>x</b>",
      "<pre>x&#13;y</pre>",
      "<textarea>&#x2;&#13;</textarea><title>&#x85;</title>",
      "<h2><b><h1></b>",
      "<dt><p><noscript><dd>",
      // The shapes of those two, with more in them.
      "<h3><u class=u>a<h4>b<i>c</b>d</i></u>e</h4>f</h3>",
      "<li><div><p>a<noscript>b</noscript><li>c",
      // A form in a form, that the first form's end tag had left open.
      "<form class=f><h2></form><form class=g>x</form>y",
      "<template><form><form>",
      // What a table put in front of itself, whose tags would close what holds the table.
      "<p><table><i id=i><p>",
      "<dt><table><dd><style>p{}</style>",
      "<h2><table><h2>",
      "<button><table><button>",
      // CDATA with text that stands only as references, or that would end it.
      "<svg>&#xFDD0;<![CDATA[c]]>",
      "<svg>a]]&gt;<![CDATA[b]]>",
  };
  for (const std::string& page : pages) expectReadBack(page);
}

// Trees that no text is read as: each is written as the nearest tree that is, given here as a
// text that is read as it, and what is counted is what litehtml makes of that.
TEST(BoundedDocument, WritesATreeThatNoTextIsReadAsAsTheNearestThatIs) {
  const struct {
    const char* page;
    const char* nearest;
  } cases[] = {
      // The formatting elements opened again in a plaintext's text, around it.
      {"<p><i><plaintext><object>", "<p><i></i></p><i><plaintext><object>"},
      {"<p><b><i><plaintext>z", "<p><b><i></i></b></p><b><i><plaintext>z"},
      // A form's last text, which neither it nor a span closes, after it.
      {"<span><form>x</span></form>y", "<span><form></form>xy</span>"},
      // A form in a form with an object between, where the first form's end tag had come before
      // the object: the second form is left out, and what it held stays.
      {"<form><h2></form><object><form>x", "<form><h2><object>x</object></h2></form>"},
  };
  for (const auto& [page, nearest] : cases) {
    SCOPED_TRACE(page);
    const Read first = read(page);
    EXPECT_EQ(treeOf(first.written), treeOf(nearest)) << first.written;
    expectCountedAsWritten(page, first);
  }
}

// The parts of which random documents are made: tags that hold and move one another, text,
// references, comments, CDATA and raw text.
constexpr std::string_view PARTS[] = {"<div>",
                                      "</div>",
                                      "<p>",
                                      "</p>",
                                      "<span class=s>",
                                      "</span>",
                                      "<b>",
                                      "</b>",
                                      "<i id=i>",
                                      "</i>",
                                      "<a href=/x>",
                                      "</a>",
                                      "<nobr>",
                                      "<s>",
                                      "<ul>",
                                      "<li>",
                                      "<dl><dt>",
                                      "<dd>",
                                      "<table>",
                                      "<tr>",
                                      "<td>",
                                      "</td>",
                                      "</table>",
                                      "<caption>",
                                      "<form class=f>",
                                      "</form>",
                                      "<select><option>o",
                                      "<svg>",
                                      "</svg>",
                                      "<math><mi>",
                                      "<text>",
                                      "<foreignObject>",
                                      "<![CDATA[c]]>",
                                      "</br>",
                                      "<br>",
                                      "<pre>",
                                      "<h2>",
                                      "<textarea>t</textarea>",
                                      "<script>if (a<b) {}</script>",
                                      "<style>p{}</style>",
                                      "<template>",
                                      "</template>",
                                      "<!--c-->",
                                      "<img src=a.png>",
                                      "text ",
                                      " ",
                                      "\n",
                                      "&#x1;",
                                      "&#x81;",
                                      "&#13;",
                                      "&#xFDD0;",
                                      "&amp;lt;",
                                      "<button>",
                                      "<object>",
                                      "<center>",
                                      "<hr>",
                                      "<noscript>"};

std::string randomDocument(std::mt19937& random, std::size_t parts) {
  std::string page;
  std::uniform_int_distribution<std::size_t> part(0, std::size(PARTS) - 1);
  for (std::size_t i = 0; i < parts; ++i) page += PARTS[part(random)];
  return page;
}

// gumbo stops on an assertion for some CDATA after a table, as with
// "<table><math><mi><![CDATA[c]]>text": such documents end the page's process, and no test here.
bool endsTheParser(std::string_view page) {
  const std::size_t table = page.find("<table");
  return table != page.npos && page.find("<![CDATA[", table) != page.npos;
}

bool isHtml(const GumboNode* node, GumboTag tag) {
  return node && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
         node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

template <typename Found>
bool anyNode(const GumboNode& node, const Found& found) {
  if (found(node)) return true;
  if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return false;
  const GumboVector& children = node.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    if (anyNode(*static_cast<const GumboNode*>(children.data[i]), found)) return true;
  }
  return false;
}

constexpr const char* PLAINTEXT = "a plaintext, whose formatting elements are written around it";

// Why the writing of this document may be read as another tree, or nothing: the trees that no text
// is read as, which are written as the nearest that is.
std::string mayDiffer(const std::string& page) {
  GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
  std::string why;
  const auto is = [&](const char* reason, const auto& found) {
    if (why.empty() && anyNode(*parsed->root, found)) why = reason;
  };
  const auto ancestor = [](const GumboNode& node, const auto& found) {
    for (const GumboNode* above = node.parent; above; above = above->parent) {
      if (found(*above)) return true;
    }
    return false;
  };
  is(PLAINTEXT, [](const GumboNode& node) { return isHtml(&node, GUMBO_TAG_PLAINTEXT); });
  is("a form ending in text, which its end tag puts after it", [](const GumboNode& node) {
    if (!isHtml(&node, GUMBO_TAG_FORM)) return false;
    const GumboVector& children = node.v.element.children;
    if (children.length == 0) return false;
    const auto type = static_cast<const GumboNode*>(children.data[children.length - 1])->type;
    return type == GUMBO_NODE_TEXT || type == GUMBO_NODE_WHITESPACE;
  });
  // The end tag of the first form would close the item or paragraph too, or not the form.
  is("a form in a form, across an item, a paragraph or an element that ends a scope",
     [&](const GumboNode& node) {
       if (!isHtml(&node, GUMBO_TAG_FORM)) return false;
       if (ancestor(node, [](const GumboNode& n) { return n.type == GUMBO_NODE_TEMPLATE; })) {
         return false;
       }
       const GumboNode* parent = node.parent;
       bool across = isHtml(parent, GUMBO_TAG_P) || isHtml(parent, GUMBO_TAG_LI) ||
                     isHtml(parent, GUMBO_TAG_DD) || isHtml(parent, GUMBO_TAG_DT) ||
                     isHtml(parent, GUMBO_TAG_OPTION);
       for (const GumboNode* above = parent; above; above = above->parent) {
         if (isHtml(above, GUMBO_TAG_FORM)) return across;
         across |= isHtml(above, GUMBO_TAG_OBJECT) || isHtml(above, GUMBO_TAG_TD) ||
                   isHtml(above, GUMBO_TAG_TH) || isHtml(above, GUMBO_TAG_CAPTION) ||
                   isHtml(above, GUMBO_TAG_TABLE) || isHtml(above, GUMBO_TAG_MARQUEE) ||
                   isHtml(above, GUMBO_TAG_APPLET) ||
                   (above->type == GUMBO_NODE_ELEMENT &&
                    above->v.element.tag_namespace != GUMBO_NAMESPACE_HTML);
       }
       return false;
     });
  is("a heading in a heading, in front of which is neither a heading nor the formatting element "
     "whose end tag moved it there",
     [](const GumboNode& node) {
       const auto heading = [](const GumboNode* node) {
         return node && node->type == GUMBO_NODE_ELEMENT &&
                node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
                node->v.element.tag >= GUMBO_TAG_H1 && node->v.element.tag <= GUMBO_TAG_H6;
       };
       if (!heading(&node) || !heading(node.parent) || node.index_within_parent == 0) return false;
       const auto& before = *static_cast<const GumboNode*>(
           node.parent->v.element.children.data[node.index_within_parent - 1]);
       const GumboVector& children = node.v.element.children;
       const auto* first =
           children.length > 0 ? static_cast<const GumboNode*>(children.data[0]) : nullptr;
       // Not the copy that such an end tag made, at the start of a heading that it moved.
       const bool copied = before.type == GUMBO_NODE_ELEMENT && first &&
                           first->type == GUMBO_NODE_ELEMENT &&
                           first->v.element.tag == before.v.element.tag &&
                           !(before.index_within_parent == 0 && heading(node.parent->parent));
       return !heading(&before) && !copied;
     });
  is("a drawing, a formula or a form in what a table put in front of itself",
     [&](const GumboNode& node) {
       if (node.type != GUMBO_NODE_ELEMENT) return false;
       const bool drawing = node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML;
       if (!drawing && !isHtml(&node, GUMBO_TAG_FORM)) return false;
       for (const GumboNode* at = &node; at->parent && at->parent->type == GUMBO_NODE_ELEMENT;
            at = at->parent) {
         const GumboVector& siblings = at->parent->v.element.children;
         const std::size_t next = at->index_within_parent + 1;
         if (next < siblings.length &&
             isHtml(static_cast<const GumboNode*>(siblings.data[next]), GUMBO_TAG_TABLE)) {
           return true;
         }
       }
       return false;
     });
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return why;
}

// Writes the page and reads it back as the same tree, but for the attributes whose names the
// writing leaves out, unless its shape is one of those that may differ.
void expectReadBackUnlessItMayDiffer(const std::string& page) {
  const Read first = read(page);
  const std::string why = mayDiffer(page);
  expectCountedAsWritten(page, first, why != PLAINTEXT);
  if (why.empty()) {
    EXPECT_EQ(treeOf(first.written), treeOf(page, false))
        << "written '" << visible(first.written) << "'";
  }
}

// Documents of random parts. Seeded, so that each run tries the same ones, and a failing one is
// named by its seed.
TEST(BoundedDocument, WritesRandomDocumentsSoThatTheyAreReadBack) {
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    std::mt19937 random(seed);
    const std::string page = randomDocument(random, 4 + seed % 24);
    if (endsTheParser(page)) continue;
    SCOPED_TRACE(fmt::format("seed {}: '{}'", seed, visible(page)));
    expectReadBackUnlessItMayDiffer(page);
    if (::testing::Test::HasFailure()) return;
  }
}

// A document's tags, comments and texts, as edits take them.
std::vector<std::string> piecesOf(std::string_view page) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < page.size();) {
    const std::size_t end = page[at] == '<' ? page.find('>', at) : page.find('<', at) - 1;
    const std::size_t next = end == page.npos || end + 1 > page.size() ? page.size() : end + 1;
    pieces.emplace_back(page.substr(at, next - at));
    at = next;
  }
  return pieces;
}

// The documents above, each edited a few times at random: a piece inserted from it or from the
// random parts, deleted, doubled, or swapped with another.
TEST(BoundedDocument, WritesEditedDocumentsSoThatTheyAreReadBack) {
  const std::string pages[] = {
      "<div><form class=f>Sign up</div></form><form class=g>more</form>",
      "<li><form>a<li>b",
      "<table border=1><tr><td>cell</td></tr><plaintext>raw &amp; <b>text</b></table>",
      "<svg width=50 height=20><![CDATA[ <b>cdata</b> & ]]><text x=0 y=10>t</text></svg>",
      "<math><annotation-xml encoding=text/html></br></p></math>",
      "<p><table><div>a</div><hr><td>b</table>c",
      "<a><table><s><a>",
      "<nobr><table><ul><nobr>",
      "<body><p>x<script><!--<script>a</script>b",
      "<p>&#x1;&#x81;&#xFDD0;&#xFFFE;<b title='&#x1;&#13;'>x</b><pre>x&#13;y</pre>",
      "<h3><u class=u>a<h4>b<i>c</b>d</i></u>e</h4>f</h3>",
      "<li><div><p>a<noscript>b</noscript><li>c",
      "<form class=f><h2></form><form class=g>x</form>y",
      "<p><table><i id=i><p><dt><table><dd><style>p{}</style>",
      "<h2><table><h2><button><table><button>",
      "<svg>&#xFDD0;<![CDATA[c]]>a]]&gt;<![CDATA[b]]>",
  };
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::string> pieces = piecesOf(pages[seed % std::size(pages)]);
    const auto at = [&](std::size_t size) {
      return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    for (int edits = 1 + static_cast<int>(at(4)); edits-- > 0 && !pieces.empty();) {
      const std::size_t here = at(pieces.size());
      switch (at(4)) {
        case 0: {
          const bool ours = at(2) == 0;
          const std::string piece{ours ? pieces[at(pieces.size())] : PARTS[at(std::size(PARTS))]};
          pieces.insert(pieces.begin() + static_cast<long>(here), piece);
          break;
        }
        case 1: pieces.erase(pieces.begin() + static_cast<long>(here)); break;
        case 2: pieces.insert(pieces.begin() + static_cast<long>(here), pieces[here]); break;
        default: std::swap(pieces[here], pieces[at(pieces.size())]);
      }
    }
    std::string page;
    for (const std::string& piece : pieces) page += piece;
    if (endsTheParser(page)) continue;
    SCOPED_TRACE(fmt::format("seed {}: '{}'", seed, visible(page)));
    expectReadBackUnlessItMayDiffer(page);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
