#include "runtime/web/PageTaps.h"

#include <gmock/gmock.h>
#include <litehtml/litehtml.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "drive/Driver.h"
#include "runtime/system/Http.h"
#include "runtime/web/HtmlPage.h"
#include "runtime/web/HtmlPainter.h"
#include "runtime/web/PageChannel.h"
#include "support/HostilePages.h"

namespace {

constexpr int WIDTH = 600;
constexpr int HEIGHT = 800;

// As browsers show the tags of the tests' pages.
constexpr char MASTER_STYLE[] = R"(
  html, body, div, p, h3, ul, li, center { display: block }
  head, title, style, [hidden] { display: none }
  body { margin: 8px }
  p, ul { margin: 1em 0 }
  ul { padding-left: 40px; list-style-type: disc }
  li { display: list-item }
  b { font-weight: bold }
  em { font-style: italic }
  img { display: inline-block }
  table { display: table; border-spacing: 2px }
  tr { display: table-row }
  td { display: table-cell; padding: 1px; vertical-align: middle }
)";

// litehtml's own elements, laid out at the tests' width, with nothing of the game's around them.
class PlainPainter : public rt::HtmlPainter {
 public:
  PlainPainter() { budget.startSpending(nullptr); }
  ~PlainPainter() { budget.stopSpending(); }

 private:
  const rt::Surface* image(const char*, const char*) override { return nullptr; }
  void set_caption(const char*) override {}
  void set_base_url(const char*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void import_css(std::string&, const std::string&, std::string&) override {}
  void get_client_rect(litehtml::position& client) const override {
    client = {0, 0, WIDTH, HEIGHT};
  }
  litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                        const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = WIDTH;
    media.height = media.device_height = HEIGHT;
    media.color = 8;
    media.resolution = 96;
  }
  void get_language(std::string& language, std::string& culture) const override {
    language = "ja";
    culture = "JP";
  }
};

// A page laid out by litehtml alone, at the tests' width.
struct PlainPage {
  explicit PlainPage(const std::string& html) {
    context.load_master_stylesheet(MASTER_STYLE);
    document = litehtml::document::createFromUTF8(html.c_str(), &painter, &context);
    document->render(WIDTH);
  }

  PlainPainter painter;
  litehtml::context context;
  litehtml::document::ptr document;
};

// What a tap found by walking the document, as the page did before it kept what taps need.
std::optional<std::string> walkedLink(litehtml::document& document, int x, int y, int viewX,
                                      int viewY) {
  for (auto element = document.root()->get_element_by_point(x, y, viewX, viewY); element;
       element = element->parent()) {
    const char* href = element->get_attr("href");
    if (!href || std::string_view(element->get_tagName()) != "a") continue;
    std::string link = href;
    litehtml::trim(link);
    return link;
  }
  return std::nullopt;
}

litehtml::element::ptr walkedAnchor(const litehtml::element::ptr& element,
                                    const std::string& name) {
  if (name == element->get_attr("id", "") || name == element->get_attr("name", "")) return element;
  for (int i = 0; i < static_cast<int>(element->get_children_count()); ++i) {
    if (auto found = walkedAnchor(element->get_child(i), name)) return found;
  }
  return nullptr;
}

// As a page's process sends them to the game.
rt::PageTaps sent(const rt::PageTaps& taps) {
  rt::MessageWriter message;
  taps.write(message);
  rt::MessageReader reader(message.bytes());
  return rt::PageTaps::read(reader);
}

class PageTapsTest : public testing::Test {
 protected:
  void SetUp() override { app.start(); }

  drive::Driver app{[] { return rt::make<rt::Sprite>(); }};
};

// Every few lengths across each page, scrolled and not, a tap lands where the walk through the
// document landed: in the topmost of boxes that overlap, by z-index, float and flow, in the
// innermost link, through clips and tables, and never on what is not shown.
TEST_F(PageTapsTest, ATapLandsOnTheLinkThatAWalkThroughTheDocumentFound) {
  const std::string pages[] = {
      "<p>箱の紹介 <a href=' one '>リンク</a> と <a href=two><b>太字</b> <img width=40 "
      "height=30></a> <a href=three style='display:inline-block;padding:6px'>入手<br>する</a>"
      "<a>no link</a> <span><a href=four>in a span</a></span>",
      // Links inside links, as a parser leaves them and as scripts make them.
      "<a href=outer><div>block <a href=inner>inner</a> after</div> tail</a>"
      "<a href=o2><span>x <a href=i2><em>deep</em></a> y</span></a>",
      // Of one z-index above 0, which is all that litehtml's own search looks at.
      "<div style='position:relative;height:300px'>"
      "<a href=low style='position:absolute;top:0;left:0;width:300px;height:200px;"
      "z-index:1'>low</a>"
      "<a href=high style='position:absolute;top:50px;left:100px;width:300px;height:200px;"
      "z-index:1'>high</a>"
      "<a href=under style='position:absolute;top:100px;left:0;width:500px;height:50px;"
      "z-index:-1'>under</a>"
      "<div style='position:absolute;top:20px;left:200px;width:80px;height:260px;z-index:1'>"
      "cover</div>"
      "<a href=flow>in the flow</a></div>"
      "<a href=fixed style='position:fixed;bottom:0;left:0;width:200px;height:40px'>fixed</a>",
      "<a href=left style='float:left;width:120px;height:90px'>float</a>"
      "<a href=right style='float:right;width:120px;height:90px'><span>float</span></a>"
      "<p>text that flows around <a href=around>the floats</a> on each side of them.",
      "<table border=1><tr><td><a href=c1>one</a></td><td rowspan=2><a href=c2>two</a></td></tr>"
      "<tr><td><a href=c3 style='display:block'>three</a></td></tr>"
      "<tr><td colspan=2><table><tr><td><a href=c4>inner</a></td></tr></table></td></tr></table>",
      "<div style='overflow:hidden;height:40px;width:200px'><a href=clipped style='display:block;"
      "height:200px'>clipped</a></div><a href=hidden style='display:none'>none</a>"
      "<a href=invisible style='visibility:hidden'>invisible</a><ul><li><a href=item>item</a>"
      "<li style='list-style:none'><a href=plain>plain</a></ul>",
      "<div style='position:relative;z-index:2'><a href=card style='display:block;"
      "height:60px'>card</a><a href=badge style='position:absolute;top:10px;right:10px;"
      "z-index:2'>badge</a></div>" +
          hostile::numbered("<a href=n{0} style='display:inline-block;width:70px'>n{0}</a> ", 0,
                            40),
  };
  for (const std::string& html : pages) {
    const PlainPage page(html);
    const litehtml::document::ptr& document = page.document;
    const rt::PageTaps taps(*document->root());
    const rt::PageTaps received = sent(taps);
    int links = 0;
    for (const int scroll : {0, 37}) {
      for (int y = -3; y < std::max(document->height(), HEIGHT) + 20; y += 3) {
        for (int x = -3; x < WIDTH + 5; x += 5) {
          const auto walked = walkedLink(*document, x, y + scroll, x, y);
          ASSERT_EQ(taps.linkAt(x, y + scroll, x, y), walked)
              << "at " << x << ", " << y << " scrolled " << scroll << " of " << html;
          ASSERT_EQ(received.linkAt(x, y + scroll, x, y), walked)
              << "sent, at " << x << ", " << y << " scrolled " << scroll << " of " << html;
          links += walked.has_value();
        }
      }
    }
    EXPECT_GT(links, 100) << html;
  }
}

// Where positioned boxes of several z-indexes overlap, a tap lands on the one painted in front,
// which litehtml's own search, looking only at the least z-index above 0, missed.
TEST_F(PageTapsTest, ATapLandsOnTheBoxOfTheHighestZIndexThere) {
  const std::string html =
      "<div style='position:relative;height:300px'>"
      "<a href=low style='position:absolute;top:0;left:0;width:300px;height:200px;"
      "z-index:1'>low</a>"
      "<a href=high style='position:absolute;top:50px;left:100px;width:300px;height:200px;"
      "z-index:5'>high</a>"
      "<a href=under style='position:absolute;top:100px;left:0;width:500px;height:50px;"
      "z-index:-1'>under</a>"
      "<div style='position:absolute;top:20px;left:200px;width:80px;height:260px;z-index:3'>"
      "cover</div>"
      "<a href=flow>in the flow</a></div>";
  const PlainPage page(html);
  const litehtml::document::ptr& document = page.document;
  const rt::PageTaps taps(*document->root());
  // In the box's own lengths, which the body's margin of 8 moves.
  const struct {
    int x, y;
    std::optional<std::string> link;
  } cases[] = {
      {50, 20, "low"}, {150, 100, "high"},  {350, 100, "high"}, {240, 100, "high"}, {240, 30, {}},
      {240, 260, {}},  {450, 120, "under"}, {50, 120, "low"},   {350, 240, "high"}, {450, 200, {}},
  };
  for (const auto& [x, y, link] : cases) {
    EXPECT_EQ(taps.linkAt(x + 8, y + 8, x + 8, y + 8), link) << "at " << x << ", " << y;
  }
}

TEST_F(PageTapsTest, AnAnchorIsTheFirstElementOfThatIdOrNameWhereverItLies) {
  const std::string html =
      "<div style='margin-top:40px'><p id=a>one</p><div style='position:relative;top:30px'>"
      "<span name=b>two</span><p id=b>three</p></div></div><table><tr><td><a name=c>four</a>"
      "</td></tr></table><p style='display:none' id=d>five</p><p id=d>six</p>";
  const PlainPage page(html);
  const litehtml::document::ptr& document = page.document;
  const rt::PageTaps taps(*document->root());
  for (const std::string name : {"a", "b", "c", "d", ""}) {
    const auto element = walkedAnchor(document->root(), name);
    ASSERT_TRUE(element) << name;
    EXPECT_EQ(taps.topOf(name), element->get_placement().y) << name;
  }
  EXPECT_EQ(taps.topOf("e"), std::nullopt);
}

// Boxes past what an int holds, and lengths that take the sums of where a box lies and of its
// sides past it, as a fuzzer found them: a tap anywhere looks through them, and finds the link
// that follows them where it lies.
TEST_F(PageTapsTest, ATapLooksThroughBoxesPastWhatAnIntHolds) {
  constexpr int MOST = std::numeric_limits<int>::max();
  constexpr int LEAST = std::numeric_limits<int>::min();
  const std::string pages[] = {
      "<table><td style=margin-left:2147483648><tr><td></table>",
      "<div style='padding-left:2147483647px;border-right:2147483647px solid'>x</div>",
      "<div style='margin-left:2000000000px'><div style='margin-left:2000000000px'><a href=far "
      "style='display:block;margin-left:2000000000px'>far</a></div></div>",
      "<p><a href=wide style='padding-right:2147483647px'>wide</a> <img width=2147483647 "
      "height=10 style='padding-left:2147483647px'></p>",
      "<div style='position:relative;left:2147483647px'><a href=moved style='position:absolute;"
      "left:2147483647px;top:-2147483648px'>moved</a></div>",
  };
  for (const std::string& html : pages) {
    const PlainPage page(html + "<a href=after id=after style='display:block'>after</a>");
    const rt::PageTaps taps(*page.document->root());
    const std::optional<int> top = taps.topOf("after");
    ASSERT_TRUE(top) << html;
    EXPECT_EQ(taps.linkAt(20, *top + 4, 20, *top + 4), "after") << html;
    for (int y = -3; y < HEIGHT; y += 7) {
      for (int x = -3; x < WIDTH + 5; x += 11) taps.linkAt(x, y, x, y);
    }
    for (const int far : {MOST, LEAST}) {
      taps.linkAt(far, far, 0, 0);
      taps.linkAt(0, 0, far, far);
    }
  }
}

// A page zoomed by its viewport tag is tapped and scrolled in the view's lengths.
TEST_F(PageTapsTest, AZoomedPageIsTappedWhereItShows) {
  const rt::HttpResponse response{
      .status = 200,
      .body =
          "<meta name=viewport content='width=300'><body style='margin:0'>"
          "<a href=top style='display:block;width:100px;height:50px'>top</a>"
          "<div style='height:500px'></div>"
          "<div id=here><a href=' low ' style='display:block;width:100px;height:50px'>low</a>"
          "</div><a name=here>",
      .contentType = "text/html",
      .url = "https://a.test/"};
  const rt::HtmlPage page(response, {}, WIDTH, HEIGHT);
  EXPECT_EQ(page.linkAt({150, 80}, 0), "top");
  EXPECT_EQ(page.linkAt({250, 80}, 0), std::nullopt);
  EXPECT_EQ(page.linkAt({150, 120}, 0), std::nullopt);
  EXPECT_EQ(page.topOf("here"), 1100);
  EXPECT_EQ(page.linkAt({150, 50}, 1100), "low");
  EXPECT_EQ(page.linkAt({150, 90}, 1000), std::nullopt);
  EXPECT_EQ(page.topOf("nowhere"), 0);
}

// Taps come from a page's process, which a page may have led astray: what could send a walk round
// for ever, or out of what it indexes, is refused, and so is a message cut short.
TEST_F(PageTapsTest, TapsThatNoPagesProcessWouldSendAreRefused) {
  // Nodes of one hit each, all after the node before, each holding the children listed.
  const auto taps = [](const std::vector<std::vector<int>>& held, int hits = 1) {
    rt::MessageWriter message;
    message.number(static_cast<std::int64_t>(held.size()));
    std::vector<int> children;
    for (std::size_t i = 0; i < held.size(); ++i) {
      for (const int edge : {0, 0, 10, 10}) message.number(edge);
      message.number(0).number(1).number(static_cast<std::int64_t>(children.size()));
      message.number(static_cast<std::int64_t>(held[i].size()));
      message.number(-1).number(0).number(0).number(0).number(0).number(0).number(0b111);
      children.insert(children.end(), held[i].begin(), held[i].end());
    }
    message.numbers(children).number(hits);
    for (int hit = 0; hit < hits; ++hit) {
      for (const int edge : {0, 0, 10, 10}) message.number(edge);
    }
    message.numbers(std::vector<int>{}).texts({}).number(0).number(0);
    return message.bytes();
  };
  const auto read = [](const std::string& bytes) {
    rt::MessageReader reader(bytes);
    return rt::PageTaps::read(reader);
  };
  EXPECT_NO_THROW(read(taps({{1, 2}, {}, {}})));
  EXPECT_THROW(read(taps({{0}})), rt::Error) << "an element that holds itself";
  EXPECT_THROW(read(taps({{1}, {0}})), rt::Error) << "one that holds what holds it";
  EXPECT_THROW(read(taps({{1, 1}, {}})), rt::Error) << "one held twice";
  EXPECT_THROW(read(taps({{5}})), rt::Error) << "one that is not there";
  EXPECT_THROW(read(taps({{}}, 0)), rt::Error) << "a hit that is not there";
  std::vector<std::vector<int>> deep(5000);
  for (int i = 0; i + 1 < 5000; ++i) deep[i] = {i + 1};
  EXPECT_THROW(read(taps(deep)), rt::Error) << "deeper than any page";
  const std::string whole = taps({{1}, {}});
  for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
    EXPECT_THROW(read(whole.substr(0, cut)), rt::Error) << cut;
  }
}

}  // namespace
