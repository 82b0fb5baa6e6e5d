#include "runtime/web/HtmlPage.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/system/Http.h"
#include "runtime/system/Url.h"
#include "runtime/web/HtmlPainter.h"
#include "runtime/web/ImageDecoder.h"

namespace rt {
namespace {

// litehtml recurses into nested elements, so their number bounds the stack that it needs.
constexpr int MOST_TAGS = 6000;
constexpr std::size_t MOST_RESOURCES = 200;

constexpr char DEFAULT_STYLE[] = R"(
  html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, br, pre, center, blockquote,
  form, figure, figcaption, header, footer, main, nav, section, article, aside { display: block }
  head, title, meta, link, base, style, script, template, iframe, [hidden] { display: none }
  html { width: 100%; height: 100%; position: relative }
  body { margin: 8px }
  p, ul, ol, dl, pre { margin: 1em 0 }
  blockquote, figure { margin: 1em 40px }
  h1 { font-size: 2em; margin: .67em 0 }
  h2 { font-size: 1.5em; margin: .83em 0 }
  h3 { font-size: 1.17em; margin: 1em 0 }
  h4, h5, h6 { margin: 1.33em 0 }
  h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
  i, em, cite { font-style: italic }
  small { font-size: .83em }
  s, del { text-decoration: line-through }
  u, a[href] { text-decoration: underline }
  a[href] { color: #00e }
  pre { white-space: pre }
  hr { margin: .5em 0; border-top: 1px solid #888 }
  img, button { display: inline-block }
  ul, ol { padding-left: 40px }
  ul { list-style-type: disc }
  ol { list-style-type: decimal }
  li { display: list-item }
  dd { margin-left: 40px }
  table { display: table; border-collapse: separate; border-spacing: 2px }
  thead, tbody, tfoot { display: table-row-group }
  tr { display: table-row }
  td, th { display: table-cell; padding: 1px; vertical-align: middle }
  table[border="1"], table[border="1"] td, table[border="1"] th { border: 1px solid #888 }
  center, th { text-align: center }
)";

using OwnedText = std::unique_ptr<char, decltype(&g_free)>;

std::string charsetIn(std::string text) {
  litehtml::lcase(text);
  const auto key = text.find("charset=");
  const auto begin = key == text.npos ? key : text.find_first_not_of("\"'", key + 8);
  if (begin == text.npos) return "";
  return text.substr(begin, text.find_first_of("\"'; />", begin) - begin);
}

std::string validUtf8(const std::string& bytes) {
  return OwnedText(g_utf8_make_valid(bytes.data(), std::ssize(bytes)), g_free).get();
}

// Older Japanese pages come in Shift_JIS or EUC-JP.
std::string decodedText(const HttpResponse& response) {
  const std::string& body = response.body;
  const std::string charset = charsetIn(response.contentType + ' ' + body.substr(0, 1024));
  if (charset.empty()) return validUtf8(body);
  const OwnedText converted(
      g_convert(body.data(), std::ssize(body), "UTF-8", charset.c_str(), nullptr, nullptr, nullptr),
      g_free);
  return validUtf8(converted ? converted.get() : body);
}

litehtml::element::ptr findAnchor(const litehtml::element::ptr& element, const std::string& name) {
  if (name == element->get_attr("id", "") || name == element->get_attr("name", "")) return element;
  for (int i = 0; i < static_cast<int>(element->get_children_count()); ++i) {
    if (auto found = findAnchor(element->get_child(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

// Answers what litehtml asks about the document and its resources.
class HtmlPage::Container final : public HtmlPainter {
 public:
  explicit Container(const HttpResponse& response)
      : html(decodedText(response)), documentUrl(response.url) {
    if (std::ranges::count(html, '<') > MOST_TAGS) throw Error("The page is too large");
    context.load_master_stylesheet(DEFAULT_STYLE);
  }

  void layOut(double width, double height) {
    // The viewport tag is known only after a first reading, and the styles depend on it.
    if (!document) parse();
    zoom = viewportWidth > 0 && width >= 1 ? width / viewportWidth : 1;
    client = {0, 0, static_cast<int>(std::lround(width / zoom)),
              static_cast<int>(std::lround(height / zoom))};
    parse();
    document->render(client.width);
  }

  std::string resolve(const std::string& link, const std::string& base = "") const {
    return Url::resolve(base.empty() ? baseUrl : base, link).value_or(link);
  }

  const std::string html;
  const std::string documentUrl;
  std::string title;
  double zoom = 1;
  litehtml::position client;
  std::map<std::string, std::string> resources;
  std::set<std::string> missing;
  litehtml::context context;
  litehtml::document::ptr document;

 private:
  void parse() {
    baseUrl = documentUrl;
    missing.clear();
    imported.clear();
    document = litehtml::document::createFromUTF8(html.c_str(), this, &context);
  }

  // Null until it has been supplied.
  const std::string* resource(const std::string& url) {
    if (const auto found = resources.find(url); found != resources.end()) return &found->second;
    if (resources.size() + missing.size() < MOST_RESOURCES) missing.insert(url);
    return nullptr;
  }

  const Surface* image(const char* source, const char* base) override {
    if (!source || !*source) return nullptr;
    const std::string url = resolve(source, base ? base : "");
    auto decoded = images.find(url);
    if (decoded == images.end()) {
      const std::string* bytes = resource(url);
      if (!bytes) return nullptr;
      decoded = images.emplace(url, decodeImage(*bytes)).first;
    }
    return decoded->second ? &*decoded->second : nullptr;
  }

  void import_css(std::string& text, const std::string& named, std::string& base) override {
    std::string link = named;
    // litehtml leaves the quotes of an @import on.
    std::erase_if(link, [](char c) { return c == '"' || c == '\''; });
    base = resolve(link, base);
    // Each sheet counts once, or two that import each other would never end.
    if (!imported.insert(base).second) return;
    if (const std::string* bytes = resource(base)) text = validUtf8(*bytes);
  }

  litehtml::element::ptr create_element(const char* tag, const litehtml::string_map& attributes,
                                        const litehtml::document::ptr&) override {
    const auto attribute = [&](const char* name) {
      const auto found = attributes.find(name);
      return found == attributes.end() ? "" : found->second;
    };
    if (std::string_view(tag) == "meta" && attribute("name") == "viewport") {
      const std::string content = attribute("content");
      if (const auto key = content.find("width="); key != content.npos) {
        const long width = std::strtol(content.c_str() + key + 6, nullptr, 10);
        viewportWidth = width >= 100 && width <= 4000 ? static_cast<int>(width) : 0;
      }
    }
    return nullptr;  // litehtml makes the element itself.
  }

  void set_caption(const char* caption) override {
    title = caption;
    litehtml::trim(title);
  }
  void set_base_url(const char* url) override {
    if (url) baseUrl = resolve(url, documentUrl);
  }
  void get_client_rect(litehtml::position& rect) const override { rect = client; }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = client.width;
    media.height = media.device_height = client.height;
    media.color = 8;
    media.resolution = 96;
  }
  void get_language(std::string& language, std::string& culture) const override {
    language = "ja";
    culture = "JP";
  }
  // There is no cursor, and links are looked up by linkAt().
  void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}

  std::string baseUrl;
  int viewportWidth = 0;
  std::set<std::string> imported;
  std::map<std::string, std::optional<Surface>> images;
};

HtmlPage::HtmlPage(const HttpResponse& response)
    : container_(std::make_unique<Container>(response)) {}

HtmlPage::~HtmlPage() = default;

void HtmlPage::layOut(double width, double height) { container_->layOut(width, height); }

std::vector<std::string> HtmlPage::missingResources() const {
  return {container_->missing.begin(), container_->missing.end()};
}

void HtmlPage::supply(const std::string& url, std::string bytes) {
  container_->resources[url] = std::move(bytes);
}

const std::string& HtmlPage::title() const { return container_->title; }

double HtmlPage::height() const { return container_->document->height() * container_->zoom; }

void HtmlPage::draw(Pen& pen, double scroll) const {
  const double zoom = container_->zoom;
  cairo_save(pen);
  cairo_scale(pen, zoom, zoom);
  container_->draw(*container_->document, pen, static_cast<int>(scroll / zoom), container_->client);
  cairo_restore(pen);
}

std::optional<std::string> HtmlPage::linkAt(Point point, double scroll) const {
  const auto css = [&](double length) { return static_cast<int>(length / container_->zoom); };
  auto element = container_->document->root()->get_element_by_point(
      css(point.x), css(point.y + scroll), css(point.x), css(point.y));
  for (; element; element = element->parent()) {
    const char* href = element->get_attr("href");
    if (!href || std::string_view(element->get_tagName()) != "a") continue;
    std::string link = href;
    litehtml::trim(link);
    return link;
  }
  return std::nullopt;
}

std::string HtmlPage::resolve(const std::string& link) const { return container_->resolve(link); }

double HtmlPage::topOf(const std::string& anchor) const {
  const auto element = findAnchor(container_->document->root(), anchor);
  return element ? element->get_placement().y * container_->zoom : 0;
}

}  // namespace rt
