#include "runtime/web/BoundedDocument.h"
#include "runtime/web/PageBudget.h"
#include "runtime/web/PictureFormats.h"
#include "runtime/web/StyleSheets.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gumbo.h>
#include <litehtml/litehtml.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "drive/Driver.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/Surface.h"
#include "runtime/system/Http.h"
#include "runtime/web/HtmlPage.h"
#include "runtime/web/HtmlPainter.h"
#include "runtime/web/ImageDecoder.h"
#include "support/HostilePages.h"

namespace {

using testing::HasSubstr;

std::string repeated(std::string_view part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

std::string attributes(std::string_view prefix, int count) {
  std::string names;
  for (int i = 0; i < count; ++i) names += fmt::format("{}{} ", prefix, i);
  return names;
}

// As many bold tags, none the same, so that a parser keeps each.
std::string formatting(int count) {
  std::string tags;
  for (int i = 0; i < count; ++i) tags += fmt::format("<b class={}>", i);
  return tags;
}

std::string nestedTables(int depth) {
  return repeated("<table><tr><td>", depth) + "x" + repeated("</td></tr></table>", depth);
}

std::string png(int width, int height) {
  const auto bytes = rt::BitmapData::filled(width, height, 0xFFFF0000)->encodePng();
  return {bytes.begin(), bytes.end()};
}

void putNumber(std::string& bytes, std::size_t at, std::uint32_t number) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(number >> (24 - 8 * i));
}

// A PNG that says it is that large and holds next to nothing, as a server could send.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string bytes = png(1, 1).substr(0, 33);
  putNumber(bytes, 16, width);
  putNumber(bytes, 20, height);
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t at = 12; at < 29; ++at) {
    crc ^= static_cast<unsigned char>(bytes[at]);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  putNumber(bytes, 29, ~crc);
  // The size is told once the pixels begin.
  return bytes + std::string("\0\0\0\x10IDAT", 8) + std::string(16, 'x');
}

struct Element {
  int depth = 0;
  std::string text;
};

// Each element's depth, with the text that it holds itself, in the order of the document.
std::vector<Element> elementsOf(const std::string& html) {
  GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  std::vector<Element> found;
  std::vector<std::pair<const GumboNode*, int>> pending{{parsed->root, 1}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    Element element{depth, ""};
    const GumboVector& children = node->v.element.children;
    for (unsigned i = children.length; i-- > 0;) {
      const auto* child = static_cast<const GumboNode*>(children.data[i]);
      if (child->type == GUMBO_NODE_ELEMENT) pending.emplace_back(child, depth + 1);
      if (child->type == GUMBO_NODE_TEXT) element.text = child->v.text.text + element.text;
    }
    found.push_back(element);
  }
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return found;
}

// Sibling boxes, each positioned with a z-index of its own.
std::string zIndexed(int boxes) {
  return hostile::numbered("<div style='position: relative; z-index: {}'>x</div>", 0, boxes);
}

// Boxes inside one another, each clipping what it holds to rounded corners.
std::string rounded(int depth) {
  return "<style>div { overflow: hidden; border-radius: 9px; padding: 1px }</style>" +
         repeated("<div>", depth) + "x";
}

// An article of that many words, set in a box with rounded corners that clips what it holds.
std::string roundedArticle(int words) {
  std::string text = "<div style='overflow: hidden; border-radius: 8px'>";
  for (int i = 0; i < words; i += 50) text += "<p>" + repeated("ことば ", std::min(50, words - i));
  return text + "</div>";
}

// Cards with rounded corners, each clipping what it holds.
std::string roundedCards(int cards) {
  return repeated(
      "<div style='overflow: hidden; border-radius: 9px; border: 1px solid #ccc'>"
      "<h3>箱の名前</h3><p>" +
          repeated("紹介 ", 30) + "</p><a href=x>入手する</a></div>",
      cards);
}

// Boxes of colour over one another, each as large as a band of the tests' view.
std::string overlaid(int boxes) {
  return "<style>div { position: absolute; top: 0; left: 0; width: 600px; height: 1200px; "
         "background: #eef }</style>" +
         repeated("<div></div>", boxes);
}

class PageLimitsTest : public testing::Test {
 protected:
  void SetUp() override { app.start(); }

  // The page's height, or why it was refused.
  std::string layOut(const std::string& html, const rt::PageResources& resources = {}) {
    try {
      const rt::HtmlPage page(response(html), resources, 600, 800);
      return fmt::format("{}", page.height());
    } catch (const rt::Error& refused) {
      return std::string("refused: ") + refused.what();
    }
  }
  static rt::HttpResponse response(const std::string& html) {
    return {.status = 200, .body = html, .contentType = "text/html", .url = "https://a.test/"};
  }

  drive::Driver app{[] { return rt::make<rt::Sprite>(); }};
};

TEST_F(PageLimitsTest, APageThatWouldCostTooMuchIsRefusedAndNamesTheLimit) {
  std::string declarations;
  for (int i = 0; i < 2000; ++i) declarations += fmt::format("p{}: 1;", i);
  const auto linked = [](const char* sheet) {
    return fmt::format("<link rel=stylesheet href={}>", sheet);
  };
  const struct {
    std::string html;
    const char* refusal;
  } pages[] = {
      {nestedTables(13), "its tables nest more than 12 deep"},
      {nestedTables(30), "its tables nest more than 12 deep"},
      {"<style>div { display: table }</style>" + repeated("<div>", 16),
       "its tables nest more than 12 deep"},
      {"<style>" + repeated("a ", 10'000) + "{ color: red }</style>",
       "a selector has more than 32 parts"},
      {"<style>" + repeated("p:not(", 9) + "a" + repeated(")", 9) + " { color: red }</style>",
       "a selector holds brackets more than 8 deep"},
      // What litehtml is given of the sheets counts, and these rules could match the link.
      {"<style>" + repeated("a,", 60'000) + "a {}</style><a>x</a>",
       "its style sheets have more than 60000 rules"},
      // Each selector keeps a copy of its rule's declarations.
      {"<style>" + repeated("a,", 6000) + "a {" + declarations + "}</style><a>x</a>",
       "its style sheets take more than 98304 KiB to read"},
      {"<style>" + repeated("@media all {", 17) + "p {}" + repeated("}", 17) + "</style>",
       "its style sheets nest @media blocks more than 16 deep"},
      {linked("long.css"), "a style sheet is larger than 8192 KiB"},
      {linked("a.css") + linked("b.css"), "its style sheets are larger than 10240 KiB in all"},
      {repeated("x ", 300'000), "its document is larger than 512 KiB"},
      {"<table>" + repeated("<tr><td colspan=1000>x</td></tr>", 101) + "</table>",
       "its tables have more than 100000 cells"},
      {"<img src=big.png>", "its pictures have more than 10000000 pixels"},
      {"<img src=huge.png>", "its pictures have more than 10000000 pixels"},
      {"<p style='background: url(long.png)'>", "a picture is larger than 4 MiB"},
      {"<p " + attributes("a", 129) + ">x", "a tag has more than 128 attributes"},
      {"<p " + attributes("a", 40'000) + ">x", "a tag has more than 128 attributes"},
      {"<p>x</p " + attributes("a", 129) + ">", "a tag has more than 128 attributes"},
      // Those of every body tag go to the one body element.
      {"<body " + attributes("a", 100) + "><body " + attributes("b", 29) + ">x",
       "a tag has more than 128 attributes"},
      {"<html " + attributes("a", 64) + ">" + repeated("<html a b c d>", 17),
       "a tag has more than 128 attributes"},
      // Formatting tags still open when a block ends are made again in each block that follows.
      {"<div>" + repeated("<b><i><u><s><em><strong><small><big><code><tt><font><nobr>", 3) +
           "</div>" + repeated("<div>x</div>", 7000),
       "its document takes more than 32 MiB to read"},
      // litehtml makes an element of each word and blank, and of each comment.
      {"<p>a" + std::string(250'000, ' ') + "b", "its document makes more than 250000 elements"},
      {repeated("x ", 125'001), "its document makes more than 250000 elements"},
      {"x" + repeated("<!---->", 40'000) + repeated("x ", 105'001),
       "its document makes more than 250000 elements"},
      // And, as it works, of each ::before and ::after that a rule is given to, and of what its
      // content holds: these take the page past its memory first.
      {"<style>*::before, *::after { content: \"a\" }</style>" + repeated("<i></i>", 50'000),
       "it takes more than 100 MiB of memory"},
      // Each part of a table that lacks its box is moved out of all its siblings, one by one.
      {"<style>u { display: table-row }</style>" + repeated("<u>x</u><b></b>", 9000),
       "its layout takes more than 10000000 steps"},
      {"<p style='display: table-row'>" + repeated("<b></b>", 13'000),
       "its layout takes more than 10000000 steps"},
      // All at once, of an attribute that the content names: refused before they are made.
      {"<style>p::before { content: attr(title) }</style><p title='" + repeated("a ", 125'000) +
           "'>x",
       "its document makes more than 250000 elements"},
      {"<div>" + formatting(500) + "</div>" + repeated("<div>x</div>", 2700),
       "its document takes more than 32 MiB to read"},
      {"<img src=rows.png>", "its pictures have more than 10000000 pixels"},
      {"<img src=scans.jpg>", "its pictures' scans cover more than 160000000 pixels"},
      // Every band walks the boxes once for each z-index, and clips each thing to every corner.
      {zIndexed(320), "its boxes take more than 100000 steps to paint by z-index"},
      {rounded(141), "its boxes clip what they hold to rounded corners more than 10000 times"},
      // A long page that no band of costs much, but one.
      {roundedCards(330) + rounded(141) + roundedArticle(5000),
       "its boxes clip what they hold to rounded corners more than 10000 times"},
      {roundedArticle(5000) + "<div style='position: relative'>" + zIndexed(320) + "</div>" +
           roundedArticle(5000),
       "its boxes take more than 100000 steps to paint by z-index"},
      {roundedArticle(5000) + "<div style='position: relative; height: 1200px'>" + overlaid(33) +
           "</div>" + roundedArticle(5000),
       "its boxes fill a band more than 32 times over"},
      {overlaid(33), "its boxes fill a band more than 32 times over"},
      {"<style>img { position: absolute; top: 0; width: 600px; height: 1200px }</style>" +
           repeated("<img src=small.png>", 40),
       "its boxes fill a band more than 32 times over"},
      // Markers, each a picture as large as the band, one over another.
      {"<style>ul { padding-left: 640px } li { margin-bottom: -1200px; list-style-image: "
       "url(wide.png) }</style><ul>" +
           repeated("<li>", 40),
       "its boxes fill a band more than 32 times over"},
  };
  const rt::PageResources resources{
      {"https://a.test/small.png", std::make_shared<const std::string>(png(100, 100))},
      {"https://a.test/wide.png", std::make_shared<const std::string>(png(640, 1200))},
      {"https://a.test/big.png", std::make_shared<const std::string>(pngHeaderOnly(4000, 3001))},
      {"https://a.test/huge.png",
       std::make_shared<const std::string>(pngHeaderOnly(30'000, 30'000))},
      {"https://a.test/long.png", std::make_shared<const std::string>(std::string(5 << 20, 'x'))},
      {"https://a.test/long.css",
       std::make_shared<const std::string>(repeated("p{}", (8 << 20) / 3 + 1))},
      {"https://a.test/a.css",
       std::make_shared<const std::string>("p{" + std::string(5 << 20, 'x') + "}")},
      {"https://a.test/b.css",
       std::make_shared<const std::string>("p{" + std::string(5 << 20, 'x') + "}")},
      {"https://a.test/rows.png",
       std::make_shared<const std::string>(hostile::blackPng(20'000, 20'000))},
      {"https://a.test/scans.jpg",
       std::make_shared<const std::string>(hostile::progressiveJpeg(200, 1024))},
  };
  for (const auto& [html, refusal] : pages) {
    EXPECT_EQ(layOut(html, resources), std::string("refused: ") + refusal) << html.substr(0, 80);
  }
}

TEST_F(PageLimitsTest, PagesAsRealOnesAreShownAndSpansAreTheStandards) {
  const std::string pages[] = {
      "<title>お知らせ</title><h1>新作</h1>" +
          repeated("<p>箱の紹介。<a href=x>リンク</a></p>", 40),
      nestedTables(4),
      nestedTables(12),
      "<table><tr><td colspan=2147483647>x</td></tr></table>",
      "<table><tr><td colspan=99999999999999999999>x</td><td colspan=-3>y</td></tr></table>",
      "<table><tr><td rowspan=2147483647>x</td><td rowspan=0>y</td></tr><tr><td>z</tr></table>",
      "<style>" + repeated("a ", 32) + "{ color: red }</style>" + repeated("<a>", 400) + "x",
      repeated("<div>", 600) + "x",
      // A custom property that refers to itself, and values that double with each property.
      "<style>* { --a: var(--a) x; color: var(--a) }</style><b><i>x</i></b>",
      "<style>:root { --v0: xxxxxxxx;" +
          [] {
            std::string doubling;
            for (int i = 1; i < 40; ++i)
              doubling += fmt::format("--v{0}: var(--v{1}) var(--v{1});", i, i - 1);
            return doubling;
          }() +
          "}</style><b><i>x</i></b>",
      // Braces that close nothing, blocks that litehtml ignores, nested deep, and comments.
      "<style>" + repeated("a}", 50'000) + "p { color: red }</style>x",
      "<style>" + repeated("@supports (display: grid) {", 5000) + "p {}" + repeated("}", 5000) +
          "</style>x",
      "<style>" + repeated("/**/", 60'000) + "</style>x",
      "<img src=small.png><ol><li>一<li>二</ol>",
      // Attributes as inline pictures and scripted pages hold them, and what only looks like them.
      "<svg " + attributes("a", 128) + "></svg><p " + attributes("b", 128) + ">x",
      repeated("<body " + attributes("a", 20) + ">", 6) + "<html " + attributes("b", 128) + ">x",
      "<script>if (a <b " + attributes("c", 200) + ">) {}</script>x",
      "<style>p { content: '<q " + attributes("c", 200) + ">' }</style><!-- <p " +
          attributes("d", 200) + "> -->x",
      "<p title='>" + attributes("e", 200) + "'>x</p><textarea><p " + attributes("f", 200) +
          "></textarea>",
      "<div>" + formatting(20) + "</div>" + repeated("<div>x</div>", 500),
      // Frames leave their text out, and the page shows nothing.
      "<frameset>" + repeated("<frameset>", 100) + repeated("x", 100'000),
      "<img src=text.png><img src=scans.jpg><img src=clears.gif>",
      // A page is counted by the elements that it makes, not by the < in its text and scripts.
      "<ol>" + repeated("<li>x", 9000) + "</ol>",
      "<script>" + repeated("if (a<b) {}", 7000) + "</script>" + repeated("a < b ", 6000),
      // Just within the elements: those of the document and those that litehtml makes.
      "<p>a" + std::string(59'980, ' ') + "b",
      "<style>*::before, *::after { content: \"a\" }</style>" + repeated("<i></i>", 11'900),
      "<style>u { display: table-row }</style>" + repeated("<!---->", 30'000) +
          repeated("<div><u>x</u></div>", 4900),
      "<table>\n" + repeated("<tr>\n<td>x</td>\n<td>y</td>\n</tr>\n", 3000) + "</table>",
      // Just within what painting a band may cost; plain clips are cheap, however deep, and each
      // card's z-index walks only the wall's children.
      zIndexed(310),
      rounded(140),
      overlaid(32),
      // Each band pays only for what it holds, however much the whole page holds.
      roundedArticle(10'500),
      roundedCards(330),
      repeated(
          "<section style='height: 1200px'>" + rounded(70) + repeated("</div>", 70) + "</section>",
          20),
      repeated("<div style='position: relative; height: 8000px'>" + zIndexed(200) + "</div>", 6),
      repeated("<div style='position: relative; height: 1200px'>" + overlaid(30) + "</div>", 10),
      repeated("<div style='height: 1200px; background: #eef'></div>", 200),
      repeated("<div style='overflow: hidden; padding: 1px'>", 500) + "x",
      hostile::numbered("<div style='position: relative; z-index: {}; overflow: hidden; "
                        "border-radius: 9px'><h3>箱</h3><p>ひとことの紹介文。</p>"
                        "<a href=x style='position: relative; z-index: 2'>入手する</a></div>",
                        0, 100),
  };
  const rt::PageResources resources{
      {"https://a.test/small.png", std::make_shared<const std::string>(png(100, 100))},
      {"https://a.test/text.png",
       std::make_shared<const std::string>(hostile::pngWithText(100, 4 << 20))},
      {"https://a.test/scans.jpg",
       std::make_shared<const std::string>(hostile::progressiveJpeg(40))},
      {"https://a.test/clears.gif",
       std::make_shared<const std::string>(hostile::gifOfClears(1'000'000))},
  };
  for (const std::string& html : pages) {
    EXPECT_THAT(layOut(html, resources), testing::Not(HasSubstr("refused"))) << html.substr(0, 80);
  }
}

// What is kept of a page to know what its bands cost grows with the boxes that it holds, not with
// its height: a page zoomed in had kept a number for every half of a view down a tall box.
TEST_F(PageLimitsTest, ATallPageZoomedInCostsNoMoreMemoryThanAShortOne) {
  const auto peak = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;  // In MiB.
  };
  const long before = peak();
  EXPECT_EQ(layOut("<meta name=viewport content='width=100'>"
                   "<div style='height: 2000000000px; background: #eef'></div>"),
            "12000000096");
  EXPECT_LT(peak() - before, 32);
}

// Whole, daisyUI's sheet with Tailwind's is over the limits, and that wall is only drawn.
TEST_F(PageLimitsTest, AGoodPageIsDrawnTheSameWithOnlyTheRulesThatCouldMatch) {
  constexpr int WIDTH = 640;
  constexpr int HEIGHT = 2400;
  struct Drawn {
    double height;
    std::vector<rt::Argb> pixels;
  };
  const auto drawn = [](const HostilePage& page, rt::PageSheets sheets) {
    rt::PageResources resources;
    for (const auto& [path, body] : page.files) {
      resources.emplace("https://a.test" + path, std::make_shared<const std::string>(body));
    }
    const rt::HtmlPage laidOut(response(page.document), resources, WIDTH, HEIGHT, {}, nullptr,
                               sheets);
    rt::Surface surface(WIDTH, HEIGHT);
    rt::Pen pen(surface);
    laidOut.draw(pen, 0, HEIGHT);
    surface.markDrawn();
    Drawn result{laidOut.height(), {}};
    for (int y = 0; y < HEIGHT; ++y) {
      result.pixels.insert(result.pixels.end(), surface.row(y).begin(), surface.row(y).end());
    }
    return result;
  };
  std::vector<std::string> compared;
  for (const HostilePage& page : hostilePages()) {
    if (!page.name.starts_with("good")) continue;
    const Drawn used = drawn(page, rt::PageSheets::AsUsed);
    std::optional<Drawn> whole;
    try {
      whole = drawn(page, rt::PageSheets::Whole);
    } catch (const rt::PageRefused&) {
      continue;
    }
    compared.push_back(page.name);
    EXPECT_EQ(used.height, whole->height) << page.name;
    const auto first = std::ranges::mismatch(used.pixels, whole->pixels).in1 - used.pixels.begin();
    EXPECT_EQ(first, std::ssize(used.pixels)) << page.name << ": the first pixel that differs";
  }
  EXPECT_THAT(compared,
              testing::IsSupersetOf({"good-pure-with-normalize", "good-semantic-ui", "good-uikit",
                                     "good-bootstrap-wall-of-100-cards-with-icons-and-animations",
                                     "good-tailwind-wall-of-100-cards",
                                     "good-tailwind-dark-wall-of-100-cards",
                                     "good-tailwind-dark-minified-wall-of-100-cards"}));
}

TEST_F(PageLimitsTest, AWordThatGoesOnAndOnIsCutSoThatItWraps) {
  EXPECT_GT(std::stod(layOut("<p style='margin: 0'>" + std::string(100'000, 'x'))), 2000);
  EXPECT_EQ(layOut("<p>" + std::string(200, 'x')), "800") << "the view's height, no more";
}

TEST_F(PageLimitsTest, ALayoutThatIsNoLongerWantedEndsEarly) {
  const std::atomic<bool> cancelled = true;
  EXPECT_THROW(
      {
        try {
          rt::HtmlPage(response(nestedTables(10)), {}, 600, 800, {}, &cancelled);
        } catch (const rt::PageRefused& refused) {
          EXPECT_STREQ(refused.what(), "it is no longer wanted");
          throw;
        }
      },
      rt::PageRefused);
}

// The flag is looked at with every step, and never while litehtml may not be interrupted.
TEST_F(PageLimitsTest, ALayoutEndsAtItsFirstStepOnceItIsNoLongerWanted) {
  std::atomic<bool> cancelled = false;
  rt::PageBudget budget;
  budget.startSpending(&cancelled);
  budget.spend();
  cancelled = true;
  EXPECT_THROW(budget.spend(), rt::PageRefused);
  budget.holdRefusals();
  EXPECT_NO_THROW(budget.spend(100));
  EXPECT_THROW(budget.resumeRefusals(), rt::PageRefused);
  budget.stopSpending();
  EXPECT_NO_THROW(budget.spend()) << "drawing is not refused";
}

// Elements are tried only against the rules that could match them: each of these rules gives its
// element a height of its own, and the page's height is their sum only if each was given.
TEST_F(PageLimitsTest, EachElementIsGivenEveryRuleThatMatchesItHoweverTheRuleIsFiled) {
  const std::string sheet =
      "body, p { margin: 0 } div, p, i, u, em { display: block }"
      ".A > .b ~ .c { height: 10px }"                             // Asked of its parent.
      "#Id1 { height: 20px }"                                     // Ids and classes in any case.
      ".Mixed { height: 40px }"                                   //
      "section .deep em { height: 80px }"                         // Asked of what holds it.
      ".ui.x.y { height: 160px } .ui { height: 1000px }"          // Filed under its rarest class.
      "p::before { content: ''; display: block; height: 320px }"  // For litehtml's own element.
      ":not(span) > i { height: 640px }"                          // Filed under nothing.
      "i + u { height: 1280px }"                                  //
      "DIV.tall { height: 800px }";                               // Tags as litehtml compares them.
  const std::string body =
      "<div class=tall></div><div class=a><div class=b></div><div class=c></div></div>"
      "<div id=id1></div><div class=mixed></div><section><div class=deep><em></em></div></section>"
      "<div class='y ui x'></div><p></p><i></i><u></u>";
  EXPECT_EQ(layOut("<style>" + sheet + "</style>" + body), "3350");
}

// So that the clock is looked at as often for a page whose matches cost much each.
TEST_F(PageLimitsTest, AMatchSpendsStepsAsItCompares) {
  std::string rules;
  // Each is tried on an element of class x.
  for (int i = 0; i < 100; ++i) rules += fmt::format(".x:not(.c{}) {{ color: red }}", i);
  const auto steps = [&](const std::string& body) {
    return rt::HtmlPage(response("<style>" + rules + "</style>" + body), {}, 600, 800)
        .budget()
        .steps();
  };
  const long few = steps("<p class=x>x");
  EXPECT_GT(steps("<p class='" + repeated("x ", 10'000) + "'>x") - few, 100 * 10'000 / 16 - 1);
  EXPECT_LT(steps("<p title='" + std::string(100'000, 'x') + "'>x") - few, 1000);
}

// Its work adds up over its layouts, but what it holds counts once in each.
TEST_F(PageLimitsTest, WhatAPageCostsIsCarriedIntoItsNextLayout) {
  std::string rules;
  for (int i = 0; i < 3000; ++i) rules += fmt::format(".c{} {{ color: red }}", i);
  const std::string html = "<meta name=viewport content='width=300'><style>" + rules +
                           "</style><img src=a.png>" + nestedTables(6);
  const rt::PageResources resources{
      {"https://a.test/a.png", std::make_shared<const std::string>(pngHeaderOnly(3000, 3000))}};
  std::optional<rt::HtmlPage> page;
  page.emplace(response(html), resources, 600, 800);
  const long steps = page->budget().steps();
  EXPECT_GT(steps, 0);
  for (int layout = 2; layout <= 4; ++layout) {
    const rt::PageBudget spent = page->budget();
    page.emplace(response(html), resources, 600, 800, spent);
    EXPECT_GE(page->budget().steps(), layout * steps - layout);
    EXPECT_GE(page->budget().processorSeconds(), spent.processorSeconds());
  }
}

// Each once, and only what litehtml would ask for: a sheet's link against the base before it,
// pictures and the imports of a <style> against the last; no more than a page may fetch.
TEST_F(PageLimitsTest, ADocumentNamesTheSheetsAndPicturesThatItsLayoutWillAskFor) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += "<img src=" + std::to_string(i) + ".png>";
  const struct {
    std::string html;
    std::vector<std::string> named;
  } documents[] = {
      {"<link rel=stylesheet href=a.css><base href=/b/><link rel=stylesheet href='\"c.css\"'>"
       "<style>@import url(\"d.css\") screen; p { background: url(e.png) }</style>"
       "<base href=f/><img src=g.png><img src=g.png><img src=''>",
       {"https://a.test/a.css", "https://a.test/b/c.css", "https://a.test/f/d.css",
        "https://a.test/f/g.png"}},
      {"<link rel=StyleSheet href=a.css><link rel=stylesheet><link rel=icon href=b.png>"
       "<template><img src=c.png></template><style>/* @import 'd.css'; */ p { x: @import }</style>",
       {}},
  };
  for (const auto& document : documents) {
    rt::PageBudget spent;
    EXPECT_EQ(rt::readPageDocument(response(document.html), spent)->resources, document.named)
        << document.html;
  }
  rt::PageBudget spent;
  EXPECT_EQ(rt::readPageDocument(response(many), spent)->resources.size(), 199u);
}

// What a page draws of its top, on white.
rt::Surface drawn(const rt::HtmlPage& page, const std::atomic<bool>* cancelled = nullptr) {
  rt::Surface surface(600, 800);
  rt::Pen pen(surface);
  pen.setColor(0xFFFFFF);
  cairo_paint(pen);
  page.draw(pen, 0, 800, cancelled);
  return surface;
}

// The pixels of the marker of the list item with that id: the line of it left of its content.
std::vector<rt::Argb> markerOf(const rt::HtmlPage& page, const rt::Surface& surface,
                               const std::string& id) {
  std::vector<rt::Argb> pixels;
  const int top = static_cast<int>(page.topOf(id));
  for (int y = top; y < top + 16; ++y) {
    const auto row = surface.row(y);
    pixels.insert(pixels.end(), row.begin(), row.begin() + 300);
  }
  return pixels;
}

std::string list(std::string_view start, int items = 2, std::string_view style = "decimal") {
  std::string html =
      fmt::format("<ol style='padding-left: 300px; list-style-type: {}' {}>", style, start);
  for (int i = 0; i < items; ++i) html += fmt::format("<li id=i{}>x", i);
  return html + "</ol>";
}

class ListMarkerTest : public PageLimitsTest {
 public:
  // The marker of each item, as drawn.
  std::vector<std::vector<rt::Argb>> markers(const std::string& html, int items = 2) {
    const rt::HtmlPage page(response(html), {}, 600, 800);
    const rt::Surface surface = drawn(page);
    std::vector<std::vector<rt::Argb>> found;
    for (int i = 0; i < items; ++i) found.push_back(markerOf(page, surface, fmt::format("i{}", i)));
    return found;
  }
};

// The counter styles' ranges: roman numerals from 1 to 3999, letters from 1, else digits.
TEST_F(ListMarkerTest, MarkersOutsideTheirStylesRangeAreWrittenInDigits) {
  const struct {
    const char* style;
    const char* start;
    bool digits;
  } cases[] = {
      {"upper-roman", "3999", false},       {"upper-roman", "4000", true},
      {"lower-roman", "1", false},          {"lower-roman", "0", true},
      {"upper-roman", "2147483000", true},  {"lower-roman", "-4", true},
      {"lower-alpha", "1", false},          {"lower-alpha", "0", true},
      {"upper-latin", "2147483647", false}, {"lower-greek", "-3", true},
  };
  for (const auto& [style, start, digits] : cases) {
    SCOPED_TRACE(fmt::format("{} from {}", style, start));
    const auto styled = markers(list(fmt::format("start={}", start), 1, style), 1);
    const auto decimal = markers(list(fmt::format("start={}", start), 1), 1);
    EXPECT_EQ(styled == decimal, digits);
  }
}

// A list's start as the HTML standard reads an integer, within what the numbers hold, and the
// numbers after the largest stay at it.
TEST_F(ListMarkerTest, ListsAreNumberedFromTheirStartWithoutOverflowing) {
  const struct {
    const char* start;
    const char* read;
  } cases[] = {
      {"", "start=1"},
      {"start=x", "start=1"},
      {"start=' 7'", "start=7"},
      {"start=+3", "start=3"},
      {"start=0", "start=0"},
      {"start=-12x", "start=-12"},
      {"start=99999999999999999999", "start=2147483647"},
      {"start=-99999999999999999999", "start=-2147483648"},
  };
  for (const auto& [start, read] : cases) {
    EXPECT_EQ(markers(list(start)), markers(list(read))) << start;
  }
  const auto largest = markers(list("start=2147483646", 3), 3);
  EXPECT_NE(largest[0], largest[1]);
  EXPECT_EQ(largest[1], largest[2]);
}

// The markers of a list's items as the markers of lists of one item from each number.
std::vector<std::vector<rt::Argb>> numbered(ListMarkerTest& test, std::vector<int> numbers) {
  std::vector<std::vector<rt::Argb>> found;
  for (const int number : numbers) {
    found.push_back(test.markers(list(fmt::format("start={}", number), 1), 1)[0]);
  }
  return found;
}

// HTML numbers the items that are shown as list items: from an ol's start, else from 1 or, counting
// down, from how many there are; an item's value sets its number and those after it.
TEST_F(ListMarkerTest, ItemsAreNumberedAsHtmlNumbersThem) {
  constexpr int MOST = std::numeric_limits<int>::max();
  constexpr int LEAST = std::numeric_limits<int>::min();
  const auto items = [](std::string_view list, std::vector<std::string> attributes) {
    std::string html = fmt::format("<{} style='padding-left: 300px; list-style-type: decimal' {}>",
                                   list.substr(0, 2), list);
    int id = 0;
    for (const std::string& attribute : attributes) {
      html += attribute == "hidden" ? "<li style='display: none'>x"
                                    : fmt::format("<li id=i{} {}>x", id++, attribute);
    }
    return html + fmt::format("</{}>", list.substr(0, 2));
  };
  const struct {
    std::string html;
    std::vector<int> numbers;
  } cases[] = {
      {items("ol reversed", {"", "", ""}), {3, 2, 1}},
      {items("ol reversed start=1", {"", "", ""}), {1, 0, -1}},
      {items("ol reversed start=x", {"", ""}), {2, 1}},
      {items("ol", {"value=10", "", "value=-2", ""}), {10, 11, -2, -1}},
      {items("ol reversed", {"", "value=10", ""}), {3, 10, 9}},
      {items("ol", {"value=x", ""}), {1, 2}},
      {items("ol", {"value=2147483648", ""}), {MOST, MOST}},
      {items("ol reversed start=-2147483647", {"", "", ""}), {-2147483647, LEAST, LEAST}},
      {items("ol", {"hidden", "", ""}), {1, 2}},
      {items("ol reversed", {"hidden", "", "hidden", ""}), {2, 1}},
      {items("ol start=5", {"", "hidden", ""}), {5, 6}},
      // A start or reversed is an ol's alone.
      {items("ul start=5 reversed", {"", ""}), {1, 2}},
      // A list counts its items wherever they lie in it, but for those of the lists in it.
      {"<ol style='padding-left: 300px; list-style-type: decimal' reversed><li id=i0>x<div><li "
       "id=i1>x<li id=i2>x</div><li id=i3>x<ol><li>y<li>y</ol><li id=i4>x</ol>",
       {5, 4, 3, 2, 1}},
  };
  for (const auto& [html, numbers] : cases) {
    EXPECT_EQ(markers(html, static_cast<int>(numbers.size())), numbered(*this, numbers)) << html;
  }
}

// HTML's type attribute gives the list style below the page's own rules, and an ol or a ul its
// own style whatever is around it.
TEST_F(ListMarkerTest, TypeAttributesGiveTheStylesThatHtmlGivesThem) {
  const auto typed = [](std::string_view list, std::string_view item = "",
                        std::string_view before = "") {
    return fmt::format("{}<{} style='padding-left: 300px' {}><li id=i0 {}>x<li id=i1>x</{}>",
                       before, list.substr(0, 2), list, item, list.substr(0, 2));
  };
  const auto styled = [](std::string_view style, std::string_view list = "ol") {
    return fmt::format(
        "<{0} style='padding-left: 300px; list-style-type: {1}'><li id=i0>x<li "
        "id=i1>x</{0}>",
        list, style);
  };
  const struct {
    std::string html;
    std::string as;
  } cases[] = {
      {typed("ol type=1"), styled("decimal")},
      {typed("ol type=a"), styled("lower-alpha")},
      {typed("ol type=A"), styled("upper-alpha")},
      {typed("ol type=i"), styled("lower-roman")},
      {typed("ol type=I"), styled("upper-roman")},
      {typed("ol type=b"), styled("decimal")},
      {typed("ol"), styled("decimal")},
      {typed("ul"), styled("disc", "ul")},
      {typed("ul type=circle"), styled("circle", "ul")},
      {typed("ul type=SQUARE"), styled("square", "ul")},
      {typed("ul type=none"), styled("none", "ul")},
      {typed("ul type=a"), styled("disc", "ul")},
      {typed("ul", "type=I"),
       "<ul style='padding-left: 300px'><li id=i0 "
       "style='list-style-type: upper-roman'>x<li id=i1>x</ul>"},
      {typed("ol type=a", "", "<style>ol { list-style-type: upper-roman }</style>"),
       styled("upper-roman")},
      {typed("ol", "type=a", "<style>li { list-style-type: upper-roman }</style>"),
       styled("upper-roman")},
      {"<div style='list-style-type: square'>" + typed("ol type=A") + "</div>",
       styled("upper-alpha")},
      {"<div style='list-style-type: square'>" + typed("ul") + "</div>", styled("disc", "ul")},
      {"<div style='list-style-type: square'><ul style='padding-left: 300px; list-style-type: "
       "inherit'><li id=i0>x<li id=i1>x</ul></div>",
       styled("square", "ul")},
      // A ul within a list has a circle, and within two a square.
      {"<ol><li>" + typed("ul") + "</ol>", "<ol><li>" + styled("circle", "ul") + "</ol>"},
      {"<ul><li><ol><li>" + typed("ul") + "</ol></ul>",
       "<ul><li><ol><li>" + styled("square", "ul") + "</ol></ul>"},
      {"<ul><li><ul><li><ul><li>" + typed("ul") + "</ul></ul></ul>",
       "<ul><li><ul><li><ul><li>" + styled("square", "ul") + "</ul></ul></ul>"},
      {"<ul><li>" + typed("ol"), "<ul><li>" + styled("decimal")},
      // What is shown as a list item but is not an li takes its list's style as one does.
      {"<ol style='padding-left: 300px'><div id=i0 style='display: list-item'>x</div><li "
       "id=i1>x</ol>",
       styled("decimal")},
      {"<ol type=I style='padding-left: 300px'><div id=i0 style='display: list-item'>x</div><li "
       "id=i1>x</ol>",
       styled("upper-roman")},
  };
  for (const auto& [html, as] : cases) EXPECT_EQ(markers(html), markers(as)) << html;
}

// Where the marker of the first item is inked, left of its content.
struct Ink {
  int left = 1000, top = 1000, right = -1, bottom = -1;
  std::vector<std::vector<bool>> inked;
  bool at(int x, int y) const { return inked[y][x]; }
};

Ink inkOf(const std::vector<rt::Argb>& marker) {
  Ink ink;
  ink.inked.assign(16, std::vector<bool>(300));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 300; ++x) {
      // Of what is drawn in black, what is more than half covered.
      if ((marker[y * 300 + x] & 0xFF) >= 0x80) continue;
      ink.inked[y][x] = true;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

TEST_F(ListMarkerTest, DiscsCirclesAndSquaresAreDrawnAsTheirShapes) {
  const auto shape = [&](std::string_view style) {
    const Ink ink = inkOf(markers(list("", 1, style), 1)[0]);
    EXPECT_GE(ink.right - ink.left, 3) << style;
    return ink;
  };
  const auto corners = [](const Ink& ink) {
    return ink.at(ink.left, ink.top) && ink.at(ink.right, ink.top) &&
           ink.at(ink.left, ink.bottom) && ink.at(ink.right, ink.bottom);
  };
  const auto centre = [](const Ink& ink) {
    return ink.at((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
  };
  const Ink disc = shape("disc"), circle = shape("circle"), square = shape("square");
  EXPECT_TRUE(centre(disc));
  EXPECT_FALSE(corners(disc));
  EXPECT_FALSE(centre(circle));
  EXPECT_FALSE(corners(circle));
  EXPECT_TRUE(centre(square));
  EXPECT_TRUE(corners(square));
}

// A list-style-image is one of the page's pictures: asked for, then drawn in place of the style's
// marker, and the style's marker while it cannot be had.
TEST_F(ListMarkerTest, APictureIsTheMarkerOnceItHasComeAndTheStylesWhileItHasNot) {
  const std::string pictured =
      "<ul style='padding-left: 300px; list-style-image: url(dot.png)'>"
      "<li id=i0>x<li id=i1 style='list-style-type: none'>x</ul>";
  const rt::HtmlPage waiting(response(pictured), {}, 600, 800);
  EXPECT_EQ(waiting.missingResources(), std::vector<std::string>{"https://a.test/dot.png"});
  const auto disc = markers(list("", 2, "disc"), 2);
  const auto none = markers(list("", 2, "none"), 2);
  EXPECT_EQ(markers(pictured), (std::vector{disc[0], none[1]}));

  const rt::PageResources resources{
      {"https://a.test/dot.png", std::make_shared<const std::string>(png(6, 6))}};
  const rt::HtmlPage page(response(pictured), resources, 600, 800);
  const rt::Surface surface = drawn(page);
  for (const char* id : {"i0", "i1"}) {
    const Ink ink = inkOf(markerOf(page, surface, id));
    EXPECT_EQ(ink.right - ink.left + 1, 6) << id;
    EXPECT_EQ(ink.bottom - ink.top + 1, 6) << id;
    const auto row = surface.row(static_cast<int>(page.topOf(id)) + ink.top);
    EXPECT_EQ(row[ink.left], 0xFFFF0000) << id;
  }
}

// A list style is found by its name as CSS finds it, CSS's own in any case, and a name that nothing
// defines is decimal; the keywords of every property are taken as Chromium takes them.
TEST_F(ListMarkerTest, ListStylesAreFoundByTheirNamesAsCssFindsThem) {
  const auto within = [](std::string_view style, const std::string& list) {
    return fmt::format("<div style='list-style-type: {}'>{}</div>", style, list);
  };
  const struct {
    std::string html;
    std::string as;
  } cases[] = {
      {list("", 2, "no-such-style"), list("", 2, "decimal")},
      {list("", 2, "Lower-Roman"), list("", 2, "lower-roman")},
      {list("", 2, "upper-armenian"), list("", 2, "armenian")},
      {list("start=10000", 2, "cjk-ideographic"), list("start=10000", 2, "cjk-decimal")},
      {within("lower-roman", list("type=A", 2, "unset")), list("", 2, "lower-roman")},
      {within("lower-roman", list("type=A", 2, "INHERIT")), list("", 2, "lower-roman")},
      // What the browser's own rules give, which Chromium's type attributes are not among.
      {within("lower-roman", list("type=A", 2, "revert")), list("", 2, "decimal")},
      {list("", 2, "initial"), list("", 2, "disc")},
  };
  for (const auto& [html, as] : cases) EXPECT_EQ(markers(html), markers(as)) << html;
  // litehtml's list-style knows only its own styles, and would draw a disc for the others.
  const auto shorthand = [](std::string_view value, bool inSheet) {
    const std::string items = "<li id=i0>x<li id=i1>x";
    return inSheet ? fmt::format(
                         "<style>ol {{ list-style: {} }}</style><ol style='padding-left: "
                         "300px'>{}</ol>",
                         value, items)
                   : fmt::format("<ol style='padding-left: 300px; list-style: {}'>{}</ol>", value,
                                 items);
  };
  for (const bool inSheet : {true, false}) {
    EXPECT_EQ(markers(shorthand("lower-armenian inside", inSheet)),
              markers(list("", 2, "lower-armenian; list-style-position: inside")))
        << inSheet;
    EXPECT_EQ(markers(shorthand("no-such-style", inSheet)), markers(list("", 2, "decimal")))
        << inSheet;
    EXPECT_EQ(markers(shorthand("lower-roman", inSheet)), markers(list("", 2, "lower-roman")))
        << inSheet;
    EXPECT_EQ(markers(shorthand("none", inSheet)), markers(list("", 2, "none"))) << inSheet;
  }
  const auto lower = markers(list("", 2, "lower-armenian"));
  EXPECT_NE(lower, markers(list("", 2, "armenian")));
  EXPECT_NE(lower, markers(list("", 2, "disc")));
  EXPECT_NE(lower, markers(list("", 2, "decimal")));
  EXPECT_NE(markers(list("start=10000", 2, "cjk-ideographic")),
            markers(list("start=10000", 2, "decimal")));
}

// Fonts and places of items past what an int holds, as a fuzzer found them, and the sums of them
// that place a marker and clip an item: each such item is laid out, painted and tapped, and draws
// nothing over the list before it.
TEST_F(ListMarkerTest, MarkersPastWhatAnIntHoldsArePlacedWithoutOverflowing) {
  const std::string items[] = {
      "<li style='font-size:2147483647px'>x",
      "<li style='font-size:2147483647px; list-style-position: inside'>x",
      "<ol start=-2147483648><li style='font-size: 2147483647px; line-height: 2147483647px'>x</ol>",
      "<ul><li style='font-size:2147483647px; list-style-image: url(dot.png)'>x</ul>",
      "<ul style='margin-left: 2147483647px'><li style='margin-left: 2147483647px'>x</ul>",
      "<ul><li style='overflow: hidden; border-radius: 1e30%; padding-left: 2147483647px'>x</ul>",
      "<ol><li style='overflow: hidden; border-radius: 2147483647px; border-left: 2147483647px "
      "solid'>x</ol>",
  };
  const rt::PageResources resources{
      {"https://a.test/dot.png", std::make_shared<const std::string>(png(6, 6))}};
  const auto plain = markers(list("", 2));
  for (const std::string& item : items) {
    const rt::HtmlPage page(response(list("", 2) + item), resources, 600, 800);
    const rt::Surface surface = drawn(page);
    EXPECT_EQ(markerOf(page, surface, "i0"), plain[0]) << item;
    EXPECT_EQ(markerOf(page, surface, "i1"), plain[1]) << item;
    for (double y = 0; y < 800; y += 40) page.linkAt({20, y}, 0);
  }
}

// Lengths past what an int holds, as a fuzzer found them, and the sums of them that are made
// nearby, of where a box lies and of its sides and corners: each page is laid out, painted and
// tapped, and what follows is shown.
TEST_F(PageLimitsTest, LengthsPastWhatAnIntHoldsAreLaidOutPaintedAndTapped) {
  const std::string pages[] = {
      "<p style='width:536870912pt'>x</p>",
      "<p style='width:-536870912pt; margin-left: -2000000000pt'>x</p>",
      "<div style='padding-left:2147483647px'>x</div>",
      "<div style='padding: 2147483647px; border: 2147483647px solid #f00'>x</div>",
      "<div style='margin-left: 2000000000px'><div style='margin-left: 2000000000px; background: "
      "#f00'>x</div></div>",
      "<div style='border: 2147483647px solid #f00; border-radius: 9px; margin-left: "
      "-2147483648px'>x</div>",
      "<div style='overflow: hidden; border-radius: 1e30%; border-left: 2147483647px "
      "solid'>x</div>",
      "<table><td style=margin-left:2147483648><tr><td></table>",
  };
  for (const std::string& html : pages) {
    const rt::HtmlPage page(
        response(html +
                 "<a href=after id=after style='display: block; background: #00f'>after</a>"),
        {}, 600, 800);
    const rt::Surface surface = drawn(page);
    const int top = static_cast<int>(page.topOf("after"));
    ASSERT_LT(top, 780) << html;
    EXPECT_EQ(surface.row(top + 2)[12], 0xFF0000FF) << html;
    EXPECT_EQ(page.linkAt({12, top + 2.0}, 0), "after") << html;
    for (double y = 0; y < 800; y += 40) page.linkAt({300, y}, 0);
  }
}

// As browsers stack them: by z-index, those below zero beneath the boxes that are not positioned.
TEST_F(PageLimitsTest, BoxesOfAFewZIndexesArePaintedInTheirOrder) {
  const rt::HtmlPage page(
      response("<style>body { margin: 0 } i { position: absolute; width: 100px; height: 100px }"
               "</style><i style='left: 0; top: 0; background: #f00; z-index: 3'></i>"
               "<i style='left: 50px; top: 50px; background: #0f0; z-index: 1'></i>"
               "<i style='left: 25px; top: 25px; background: #00f; z-index: 2'></i>"
               "<i style='left: 200px; top: 0; background: #f00; z-index: -1'></i>"
               "<div style='position: relative; margin-left: 250px; width: 100px; height: 100px; "
               "background: #ff0; overflow: hidden; border-radius: 9px'>"
               "<i style='left: 40px; top: 40px; background: #0f0'></i></div>"),
      {}, 600, 800);
  const rt::Surface surface = drawn(page);
  const struct {
    int x, y;
    rt::Argb colour;
  } points[] = {
      {10, 10, 0xFFFF0000},   {90, 90, 0xFFFF0000},  {110, 110, 0xFF0000FF},
      {140, 140, 0xFF00FF00}, {225, 50, 0xFFFF0000}, {275, 20, 0xFFFFFF00},
      {295, 50, 0xFF00FF00},  {340, 90, 0xFF00FF00}, {345, 140, 0xFFFFFFFF},
  };
  for (const auto& [x, y, colour] : points) {
    EXPECT_EQ(surface.row(y)[x], colour) << x << ", " << y;
  }
}

// litehtml is not walked into what paints nothing in a band, which must leave every band as it is.
TEST_F(PageLimitsTest, EachBandIsPaintedAsThatPartOfThePageWhole) {
  const rt::HtmlPage page(
      response("<style>td { border: 1px solid #888 } h1 { font-size: 90px; line-height: 10px; "
               "font-style: italic } .far { position: absolute; top: 2500px; width: 90px; height: "
               "40px; background: #0ff } .up { position: relative; top: -900px; background: #fa0 } "
               ".round { overflow: hidden; border-radius: 9px; background: #eef }</style>" +
               repeated("<p>箱 box <u>under</u> <b>bold</b></p>", 40) +
               "<div><i class=far></i></div>" + "<table>" +
               repeated("<tr><td rowspan=2>cell<td><ol><li>one<li>two</ol><tr><td>x", 40) +
               "</table>" + repeated("<h1>Tall glyphs gy</h1>", 30) +
               "<div class=up>moved up</div><div class=round>" +
               repeated("<ul><li>x<li>y</ul>", 40) + "</div>"),
      {}, 600, 800);
  const int height = static_cast<int>(page.height());
  ASSERT_GT(height, 4000);
  rt::Surface whole(600, height);
  {
    rt::Pen pen(whole);
    pen.setColor(0xFFFFFF);
    cairo_paint(pen);
    page.draw(pen, 0, height);
  }
  for (int top = 0; top + 800 <= height; top += 470) {
    rt::Surface band(600, 800);
    rt::Pen pen(band);
    pen.setColor(0xFFFFFF);
    cairo_paint(pen);
    page.draw(pen, top, 800);
    int differing = 0;
    for (int y = 0; y < 800; ++y) differing += !std::ranges::equal(band.row(y), whole.row(top + y));
    EXPECT_EQ(differing, 0) << "the band from " << top;
  }
}

TEST_F(PageLimitsTest, ADrawThatIsNoLongerWantedPaintsNothing) {
  const rt::HtmlPage page(
      response("<div style='height: 300px; background: red; overflow: hidden; border-radius: "
               "9px'>x</div><ol><li>x</ol>"),
      {}, 600, 800);
  const auto reds = [](const rt::Surface& surface) {
    long count = 0;
    for (int y = 0; y < surface.height(); ++y)
      count += std::ranges::count(surface.row(y), 0xFFFF0000);
    return count;
  };
  EXPECT_GT(reds(drawn(page)), 100'000);
  const std::atomic<bool> cancelled = true;
  EXPECT_EQ(reds(drawn(page, &cancelled)), 0);
}

// The flag is raised while the boxes inside one another are being painted, each of which clips
// what is inside it, and the pen is left as it was given.
TEST_F(PageLimitsTest, PaintingThatStopsInsideClipsLeavesThePenAsItWas) {
  const rt::HtmlPage page(
      response("<style>div { overflow: hidden } .round { border-radius: 9px; padding: 1px; "
               "background: #eef }</style>" +
               repeated("<div>", 360) + repeated("<div class=round>", 140) + "x"),
      {}, 600, 800);
  rt::Surface surface(600, 800);
  rt::Pen pen(surface);
  std::atomic<bool> cancelled = false;
  std::thread raising([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancelled = true;
  });
  page.draw(pen, 0, 800, &cancelled);
  raising.join();
  EXPECT_EQ(cairo_status(pen), CAIRO_STATUS_SUCCESS);
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(pen, &left, &top, &right, &bottom);
  EXPECT_EQ(std::vector({left, top, right, bottom}), std::vector<double>({0, 0, 600, 800}));
}

// A painter whose measures are asked directly, as litehtml asks them.
class MeasuringPainter : public rt::HtmlPainter {
 public:
  MeasuringPainter() { budget.startSpending(nullptr); }
  ~MeasuringPainter() { budget.stopSpending(); }
  long steps() const { return budget.steps(); }

 private:
  const rt::Surface* image(const char*, const char*) override { return nullptr; }
  // What litehtml asks of a document, which is never made here.
  void set_caption(const char*) override {}
  void set_base_url(const char*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void import_css(std::string&, const std::string&, std::string&) override {}
  void get_client_rect(litehtml::position&) const override {}
  litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                        const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features&) const override {}
  void get_language(std::string&, std::string&) const override {}
};

// litehtml gives its ::before and ::after, and list markers, as they are written.
TEST_F(PageLimitsTest, TextLongerThanAWordIsMeasuredInPartsOfWholeCharacters) {
  MeasuringPainter painter;
  litehtml::document_container& container = painter;
  const litehtml::uint_ptr font =
      container.create_font("", 16, 400, litehtml::fontStyleNormal, 0, nullptr);
  const struct {
    std::string text;
    long parts;
  } cases[] = {
      {std::string(256, 'x'), 1},
      {std::string(100 << 10, 'x'), 400},
      // 85 of these make 255 bytes.
      {repeated("箱", 1000), 12},
  };
  for (const auto& [text, parts] : cases) {
    const long before = painter.steps();
    const int width = container.text_width(text.c_str(), font);
    EXPECT_EQ(painter.steps() - before, parts) << text.size();
    EXPECT_GT(width, 0);
  }
  const std::string box = repeated("箱", 85);
  EXPECT_EQ(container.text_width(repeated("箱", 170).c_str(), font),
            2 * container.text_width(box.c_str(), font));
  container.delete_font(font);
}

std::vector<rt::Argb> pixelsOf(const std::optional<rt::Surface>& surface) {
  std::vector<rt::Argb> pixels;
  for (int y = 0; surface && y < surface->height(); ++y) {
    for (const rt::Argb pixel : surface->row(y)) pixels.push_back(pixel);
  }
  return pixels;
}

// What is left out of a picture is what nothing draws: each decodes to the pixels that it did.
// A picture that could not be had comes as no bytes.
TEST(PageLimitsPictures, BytesOfNoPictureDecodeToNothing) {
  for (const std::string bytes : {"", "x", "<html>", "GIF8", "\x89PN"}) {
    EXPECT_FALSE(rt::decodeImage(bytes).has_value()) << bytes;
  }
}

TEST(PageLimitsPictures, APngKeepsOnlyTheChunksOfItsPixels) {
  using hostile::chunk;
  const std::string red = png(3, 2);
  const std::string ancillary = chunk("gAMA", hostile::bigEndian(10'000)) +
                                chunk("iCCP", std::string("p\0\0", 3) + hostile::zeros(3000)) +
                                chunk("tEXt", std::string("a\0b", 3)) + chunk("prVt", "x");
  const std::string noted = red.substr(0, 33) + ancillary + red.substr(33);
  // The encoder writes a background colour, which goes too.
  const std::string drawn = rt::pixelChunksOfPng(red);
  EXPECT_EQ(drawn.size(), red.size() - 18);
  EXPECT_EQ(rt::pixelChunksOfPng(noted), drawn);
  EXPECT_EQ(pixelsOf(rt::decodeImage(rt::pixelChunksOfPng(noted))),
            pixelsOf(rt::decodeImage(noted)));
  EXPECT_EQ(pixelsOf(rt::decodeImage(red)), std::vector<rt::Argb>(6, 0xFFFF0000));

  // Transparency is drawn, wherever it is.
  const std::string paletted =
      "\x89PNG\r\n\x1A\n" +
      chunk("IHDR",
            hostile::bigEndian(1) + hostile::bigEndian(1) + std::string("\x08\x03\0\0\0", 5)) +
      chunk("PLTE", std::string("\xFF\0\0", 3)) + chunk("tEXt", "a") + chunk("tRNS", "\x80") +
      chunk("IDAT", hostile::zeros(2)) + chunk("IEND", "");
  EXPECT_EQ(pixelsOf(rt::decodeImage(rt::pixelChunksOfPng(paletted))),
            std::vector<rt::Argb>{0x80800000});

  EXPECT_EQ(rt::pixelChunksOfPng(noted.substr(0, 60)), red.substr(0, 33) + noted.substr(49, 11))
      << "what is cut short is kept";
  EXPECT_EQ(rt::pixelChunksOfPng(red + "after the end"), drawn);
  EXPECT_EQ(rt::pixelChunksOfPng("GIF89a"), "");
}

TEST(PageLimitsPictures, AJpegsScansAreCountedAsItsDecoderFindsThem) {
  const std::string jpeg = hostile::progressiveJpeg();
  EXPECT_EQ(rt::scansOfJpeg(jpeg), 6);
  EXPECT_EQ(rt::scansOfJpeg(hostile::progressiveJpeg(10, 1024)), 16);
  // A marker in the data of another, as in a thumbnail, is not one.
  EXPECT_EQ(rt::scansOfJpeg(jpeg.substr(0, 2) + std::string("\xFF\xE1\x00\x04\xFF\xDA", 6) +
                            jpeg.substr(2)),
            6);
  EXPECT_EQ(rt::scansOfJpeg(jpeg.substr(0, 2) + "junk" + jpeg.substr(2)), 6);
  EXPECT_EQ(rt::scansOfJpeg(jpeg.substr(0, jpeg.size() - 13)), 5);

  const auto pixels = pixelsOf(rt::decodeImage(jpeg));
  ASSERT_EQ(pixels.size(), 64U);
  EXPECT_LT(pixels.front() & 0xFF, 0x10);
  EXPECT_GT(pixels.back() & 0xFF, 0xE8);
}

TEST(PageLimitsPictures, AGifIsDecodedWholeAndOneCutShortIsNot) {
  const std::string gif = hostile::gifOfClears(10);
  EXPECT_EQ(pixelsOf(rt::decodeImage(gif)).size(), 100U * 100);
  EXPECT_FALSE(rt::decodeImage(gif.substr(0, gif.size() - 1)));
  // Its screen's size is asked, before anything is decoded.
  EXPECT_FALSE(rt::decodeImage(gif, [](int width, int height) { return width * height < 10'000; }));
}

// The tree that litehtml's parser makes of a document, as litehtml reads it from the root: each
// node with its tag, namespace and attributes, or its text; of a comment, only that it is there.
// Texts side by side, as a table's foster parenting leaves them, are one, as a browser draws them.
std::string treeOf(const std::string& html) {
  GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  std::string tree;
  const auto describe = [&](const GumboNode& node, int depth, auto& self) -> void {
    const std::string indent(depth, ' ');
    const GumboElement& element = node.v.element;
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    tree += indent + fmt::format("<{} {}",
                                 element.tag == GUMBO_TAG_UNKNOWN
                                     ? std::string(name.data, name.length)
                                     : gumbo_normalized_tagname(element.tag),
                                 int(element.tag_namespace));
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
      tree += fmt::format(" {}:{}='{}'", int(attribute.attr_namespace), attribute.name,
                          attribute.value);
    }
    tree += ">\n";
    std::optional<std::string> text;
    const auto endText = [&] {
      if (text) tree += indent + fmt::format(" text '{}'\n", *text);
      text.reset();
    };
    for (unsigned i = 0; i < element.children.length; ++i) {
      const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
      if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE) {
        text = text.value_or("") + child.v.text.text;
        continue;
      }
      endText();
      if (child.type == GUMBO_NODE_COMMENT) tree += indent + " <!---->\n";
      if (child.type == GUMBO_NODE_CDATA)
        tree += indent + fmt::format(" cdata '{}'\n", child.v.text.text);
      if (child.type == GUMBO_NODE_ELEMENT || child.type == GUMBO_NODE_TEMPLATE) {
        self(child, depth + 1, self);
      }
    }
    endText();
  };
  describe(*parsed->root, 0, describe);
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return tree;
}

// As litehtml's parser reads the document, which notes each with a copy of the open elements.
unsigned errorsOf(const std::string& html) {
  GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  const unsigned errors = parsed->errors.length;
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return errors;
}

// Pages as they are written by hand and by old tools: litehtml makes the same elements of what it
// is given as of the page as it came.
TEST(BoundedDocument, WritesThePageOutAsTheParserReadIt) {
  const std::string pages[] = {
      "<!doctype html><p class=\"a&amp;b\">x &lt; y<div>z</div>",
      "<table border=1><caption>今週<tr><td>箱<td>パズル<tr><td colspan=2>x</table>",
      "<table><colgroup><col span=2></colgroup><thead><th>a<tbody><tr><td>b<tfoot><td>c</table>",
      "<p>one<p>two<div>three</div><ul><li>a<li>b<dl><dt>c<dd>d</dl></ul>",
      "<p><b>bold<i>both</b>italic</i></p><div><b>x<div>y</b>z</div><a href=/a>a<p>b</a>c",
      "<table>lost<tr><td>a</td></tr>text<b>bold</b></table>after",
      "<ul><!-- items --><li>a<!-- -- --><li>b</ul><!--x--><p><!---->c",
      "<p title='a&amp;b &quot;c&quot; &lt;d&gt;'>&copy; &amp; &lt;t&gt; &nbsp;&#x1F600; &notit;",
      "<pre>\n\nkept\n</pre><pre>\nfirst</pre><listing>\nx</listing><pre>no newline</pre>",
      "<textarea>\n\n<b>not bold</b> &amp;</textarea><textarea>\nx</textarea>",
      "<template><li>in a template<td>x</template><p>after",
      "<style>p > a { content: \"</p>\" } a &amp; b</style><script>if (a<b && c>d) {}</script>"
      "<xmp><b>as is</b></xmp><title>a &amp; b <i></title><noscript><b>x</b></noscript>"
      "<iframe><p>x</iframe><noembed><i></noembed>",
      "<svg viewBox='0 0 10 10'><foreignObject><div>x</div></foreignObject><path d='M0 0'/>"
      "<a xlink:href=#a>y</a><style>b &lt; c</style></svg><math><mi>x</mi></math>",
      "<p>x<plaintext><b>all text</b></p>",
      // Without a doctype, a paragraph holds a table; with one, the table closes it.
      "<p>quirks<table><tr><td>x</table>y",
      "<!DOCTYPE html><p>standard<table><tr><td>x</table>y",
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><p>old<table></table>",
      "<html lang=ja><head><title>t</title><meta charset=utf-8> <link rel=stylesheet href=a.css>"
      "</head> <body class=x> <p>a</p> </body> </html> ",
      std::string("a\0b<p title='\0'>\x01c\x7F", 19),
  };
  for (const std::string& page : pages) {
    const std::string written = rt::boundedDocument(page);
    EXPECT_EQ(treeOf(written), treeOf(page)) << page << "\n" << written;
    // The one error, in quirks, is before the root is open.
    EXPECT_LE(errorsOf(written),
              page.starts_with("<p>quirks") || page.find("plaintext") != page.npos ? 1U : 0U)
        << page;
  }
}

// What is mended or left out as the page is read is written as it was read.
TEST(BoundedDocument, WritesWhatLitehtmlReadsWithNoError) {
  const std::string pages[] = {
      "<div><span><b>x",
      repeated("</x>", 1000) + "<p>x</p></p></br></div></td>",
      repeated("<div>", 506) + "x" + repeated("</x>", 130'000),
      "<b><i>x</b>y</i><a href=1>x<div>y</a>z</div><p><div>a</p>",
      "<p>x<head><body a=1><html b=2><frameset><h1>a<h2>b</h1><li><div><li>c",
      "<table>x<tr>y<td>z</table><table><td>a<tr><th>b</table><select><div>x</div><option>y",
      "<p a=1 a=2 \"x=1 a'b=2 c<d=3 =e=4 f=5 title=x\"y'z<w=v`>q",
      "<p>&#0; &#x110000; &#128; &amp &notin &noti &#xD800; &#65;</p>",
      "<div/><span/><image src=x><br/><hr></hr><p>x",
      "<!DOCTYPE foo><!-- a -- b ---><!---><!-->x<!--",
      "<div class=\"x\">y</div><p id=\"unclosed",
      "<svg><p>out</svg><math><mtext><b>in</b></mtext></math>",
      "</body></html><p>after<!--end-->",
      std::string("a\0b\x01<p title='\0'>\x0B", 19),
  };
  for (const std::string& page : pages) {
    SCOPED_TRACE(page.substr(0, 80));
    EXPECT_GT(errorsOf(page), 0U) << "the page is as nasty as it means to be";
    EXPECT_EQ(errorsOf(rt::boundedDocument(page)), 0U) << rt::boundedDocument(page);
  }
}

// The parser reads a form in a table only with errors, whatever is written; old pages put one
// around the rows of a table, and are written as they came, while thousands are left out.
TEST(BoundedDocument, WritesTheFormsOfATableWhileTheirErrorsCostLittle) {
  const std::string old = "<table><form action=/a><tr><td><input name=q></td></tr></form></table>";
  EXPECT_EQ(treeOf(rt::boundedDocument(old)), treeOf(old));
  const std::string many = repeated("<div>", 500) + "<table>" + repeated("<form></form>", 30'000);
  const std::string written = rt::boundedDocument(many);
  EXPECT_GT(errorsOf(many), 90'000U);
  EXPECT_LT(errorsOf(written), 3000U) << "the errors of the forms copy 500 open elements each";
}

TEST(BoundedDocument, PutsTooDeepElementsBesideTheirParent) {
  std::string deep = "<style>p > b { color: red }</style>";
  for (int i = 0; i < 700; ++i) deep += fmt::format("<div title='\"{}\"'>{}&amp;", i, i);
  const std::string bounded = rt::boundedDocument(deep);
  const auto elements = elementsOf(bounded);
  int deepest = 0;
  std::string text;
  for (const auto& element : elements) {
    deepest = std::max(deepest, element.depth);
    text += element.text;
  }
  EXPECT_EQ(deepest, rt::pageLimits::DEEPEST_ELEMENT);
  std::string expected = "p > b { color: red }";
  for (int i = 0; i < 700; ++i) expected += fmt::format("{}&", i);
  EXPECT_EQ(text, expected) << "every text is kept, in its order";
  EXPECT_THAT(bounded, HasSubstr("<style>p > b { color: red }</style>"));
  EXPECT_THAT(bounded, HasSubstr("title=\"&quot;699&quot;\""));
}

// What litehtml makes of a sheet: each selector with its declarations and the media it applies to.
// Rules that can change nothing are left out: those of no declarations, and those of a "}" that
// closes nothing, whose selectors hold it.
std::vector<std::string> rulesOf(const std::string& sheet) {
  litehtml::css css;
  css.parse_stylesheet(sheet.c_str(), "", nullptr, nullptr);
  std::vector<std::string> rules;
  const auto describe = [](const litehtml::css_selector& selector, auto& self) -> std::string {
    std::string text = selector.m_left ? self(*selector.m_left, self) +
                                             fmt::format(" {} ", int(selector.m_combinator))
                                       : "";
    text += selector.m_right.m_tag;
    for (const auto& attribute : selector.m_right.m_attrs) {
      text +=
          fmt::format("[{} {} {}]", attribute.attribute, int(attribute.condition), attribute.val);
    }
    return text;
  };
  for (const auto& selector : css.selectors()) {
    std::string media = "all";
    if (selector->m_media_query) {
      media.clear();
      for (const int width : {300, 600, 900, 1300}) {
        litehtml::media_features features{};
        features.type = litehtml::media_type_screen;
        features.width = features.device_width = width;
        features.height = features.device_height = 800;
        features.color = 8;
        features.resolution = 96;
        selector->m_media_query->apply_media_features(features);
        media += selector->m_media_query->is_used() ? '1' : '0';
      }
    }
    const std::string selected = describe(*selector, describe);
    if (selector->m_style.empty() || selected.find('}') != selected.npos) continue;
    rules.push_back(selected + " {" + selector->m_style + "} " + media);
  }
  return rules;
}

TEST(ReadStyleSheet, GivesLitehtmlTheRulesThatItWouldHaveReadAndCountsThem) {
  const struct {
    std::string sheet;
    long rules;
  } sheets[] = {
      {"", 0},
      {"@import 'a.css'; a { b: c } @media screen { p { } q { } } r{}", 4},
      {"@media (min-width: 500px) { a, b > c { color: red } @media print { d { x: y } } } e {}", 4},
      {"@font-face { src: x } a, b { } @supports (display: grid) { c { d: e } } f { g: h }", 3},
      {"/* a comment of many words */ .pure-button { display: inline-block } /* b { } */", 1},
      // litehtml knows no strings: a brace in one ends or opens what it is in.
      {"a { content: '{ } {' } c { x: url(\"}\") }", 2},
      {"a { b { c: d } e: f } g { h: i } } } j { k: l }", 4},
      {"a { x: y } } b { c: d } @media all { } } @media all { p {} }", 3},
      // Comments that join, or are left open.
      {"a { b: c } //**/* d { e: f } */ g { h: i }", 2},
      {"a/* b { c: d }", 0},
      {"@media screen { a { b: c }", 0},
      {"a { b: c", 0},
  };
  for (const auto& [sheet, rules] : sheets) {
    const rt::StyleSheet read = rt::readStyleSheet(sheet);
    EXPECT_EQ(read.rules, rules) << sheet;
    if (sheet.find("a/*") == std::string::npos) {  // Which litehtml would never finish reading.
      EXPECT_EQ(rulesOf(read.text), rulesOf(sheet)) << sheet;
    }
  }
}

// litehtml compares tags in lower case, and ids and classes whatever their case. What a part
// asks for outright counts: never what is in :not() or an attribute's condition.
TEST(ReadStyleSheet, KeepsOnlyTheSelectorsThatCouldMatchAnElementOfTheDocument) {
  rt::DocumentNames names;
  rt::boundedDocument(
      "<DIV id=Main class='Card  big'><p class=text>x</p><a href=/>y</a><my-Box></my-Box></DIV>",
      &names);
  const struct {
    std::string sheet;
    std::string kept;
  } sheets[] = {
      {".CARD{c:d} #main{c:d} div{c:d} .Text{c:d} my-box{c:d} body{c:d} html{c:d} head{c:d}",
       ".CARD{c:d} #main{c:d} div{c:d} .Text{c:d} my-box{c:d} body{c:d} html{c:d} head{c:d}"},
      {"span{c:d} .gone{c:d} #card{c:d} .card.small{c:d} i.text{c:d} .card\\:big{c:d}", ""},
      {"div .text{c:d} .card>p{c:d} p + a{c:d} p~a{c:d} html body div .big p{c:d}",
       "div .text{c:d} .card>p{c:d} p + a{c:d} p~a{c:d} html body div .big p{c:d}"},
      {"span .text{c:d} .gone > p{c:d} p + span{c:d} .gone ~ a{c:d} .gone * a{c:d}", ""},
      // litehtml cuts a list at every comma, even in brackets.
      {"p:not(.gone){c:d} :not(span) > a{c:d} a:is(.gone, .none){c:d} li:hover{c:d}",
       "p:not(.gone){c:d} :not(span) > a{c:d} a:is(.gone{c:d}"},
      {"[href]{c:d} a[title='span .gone']{c:d} [class~=gone]{c:d} span[href]{c:d}",
       "[href]{c:d} a[title='span .gone']{c:d} [class~=gone]{c:d}"},
      {".big::before{c:d} ::selection{c:d} *{c:d} :root{c:d} *.gone{c:d} .gone::after{c:d}",
       ".big::before{c:d} ::selection{c:d} *{c:d} :root{c:d}"},
      {".gone, p, #none, .BIG > a {c:d}", "p, .BIG > a {c:d}"},
      {"@media screen { .gone{c:d} } @media print { .gone{c:d} p{c:d} } q{c:d}",
       "@media print { p{c:d} }"},
      {"@import 'more.css'; .gone{c:d}", "@import 'more.css';"},
  };
  for (const auto& [sheet, kept] : sheets) {
    const rt::StyleSheet read = rt::readStyleSheet(sheet, &names);
    EXPECT_EQ(rulesOf(read.text), rulesOf(kept)) << sheet;
    EXPECT_EQ(read.rules, rt::readStyleSheet(kept).rules) << sheet;
    EXPECT_EQ(read.text.find("@import") != std::string::npos, kept.starts_with("@import")) << sheet;
  }
  EXPECT_EQ(rt::readStyleSheet("@media print { .gone{c:d} }", &names).text, "")
      << "a block with nothing that could match goes";

  // A document too deep for the parser is read again as it is written out, whose elements these
  // are.
  rt::boundedDocument(repeated("<div>", 600) + "<b class=deep>x</b>", &names);
  EXPECT_TRUE(names.classes.contains("deep"));
  EXPECT_EQ(rulesOf(rt::readStyleSheet("div > .deep{c:d}", &names).text),
            rulesOf("div > .deep{c:d}"));
}

TEST(ReadStyleSheet, RefusesSelectorsAndBlocksOverTheLimits) {
  EXPECT_THROW(rt::readStyleSheet("@media screen { " + repeated("a ", 33) + "{ } }"),
               rt::PageRefused);
  EXPECT_NO_THROW(rt::readStyleSheet(repeated("a ", 32) + ", " + repeated("b ", 32) + "{ }"));
  EXPECT_NO_THROW(rt::readStyleSheet("/* " + repeated("word ", 40) + "*/ a[title='" +
                                     repeated("x ", 40) + "'] { }"));
  const int deepest = rt::pageLimits::NESTED_MEDIA;
  EXPECT_NO_THROW(
      rt::readStyleSheet(repeated("@media all{", deepest) + "p{}" + repeated("}", deepest)));
  EXPECT_THROW(
      rt::readStyleSheet(repeated("@media all{", deepest + 1) + "p{}" + repeated("}", deepest + 1)),
      rt::PageRefused);
}

TEST(FirstFrameOfGif, KeepsOnlyThePictureThatIsShown) {
  // A GIF of 1 x 1 with a colour table of two, and two pictures.
  const std::string head = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) +
                           std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  const std::string frame = std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8) +
                            std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10) +
                            std::string("\x02\x02\x44\x01\x00", 5);
  EXPECT_EQ(rt::firstFrameOfGif(head + frame + frame + "\x3B"), head + frame + "\x3B");
  EXPECT_EQ(rt::firstFrameOfGif(head + frame.substr(0, 20)), "");
  EXPECT_EQ(rt::firstFrameOfGif("GIF89a"), "");
  EXPECT_EQ(rt::firstFrameOfGif(head + "\x99"), "");
}

}  // namespace
