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

// The tree that litehtml's parser makes of a document, from its root, one node to a line: each
// element with its namespace and attributes, each text, each CDATA with its text, and of a comment
// only that it is there, since nothing of what it says is drawn. Texts side by side are one, as a
// table's foster parenting can leave them and as they are drawn.
std::string treeOf(std::string_view html) {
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
// references. No byte of it comes from anywhere but the page.
void expectCountedAsWritten(const std::string& page, const Read& first) {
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
      // A heading in a heading, or an item beside another, beside it.
      {"<h2><b><h1></b>", "<h2><b></b></h2><h1><b></b></h1>"},
      {"<dt><p><noscript><dd>", "<dt><p><noscript></noscript></p></dt><dd></dd>"},
      // A form's last text, which neither it nor a span closes, after it.
      {"<span><form>x</span></form>y", "<span><form></form>xy</span>"},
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

// Documents of random parts, each read back as itself or as what it is counted as. Seeded, so that
// each run tries the same ones, and a failing one is named by its seed.
TEST(BoundedDocument, WritesRandomDocumentsSoThatTheyAreReadBack) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 random(seed);
    const std::string page = randomDocument(random, 4 + seed % 24);
    SCOPED_TRACE(fmt::format("seed {}: '{}'", seed, visible(page)));
    const Read first = read(page);
    expectCountedAsWritten(page, first);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
