#include "runtime/web/HtmlPage.h"

#include <fmt/core.h>
#include <glib.h>
#include <litehtml/litehtml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/system/Http.h"
#include "runtime/system/Url.h"
#include "runtime/web/BoundedDocument.h"
#include "runtime/web/HtmlPainter.h"
#include "runtime/web/ImageDecoder.h"
#include "runtime/web/MeteredElement.h"
#include "runtime/web/PageTaps.h"
#include "runtime/web/PaintWork.h"
#include "runtime/web/PictureFormats.h"
#include "runtime/web/StyleSheets.h"

namespace rt {
namespace {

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

}  // namespace

// Answers what litehtml asks about the document and its resources.
class HtmlPage::Container final : public HtmlPainter {
 public:
  Container(std::shared_ptr<const PageDocument> read, const PageResources& resources,
            const PageBudget& spent, const std::atomic<bool>* cancelled, PageSheets sheets)
      : read(std::move(read)), documentUrl(this->read->url), resources(resources) {
    budget = spent;
    budget.newLayout();
    budget.startSpending(cancelled);
    if (sheets == PageSheets::AsUsed) meter.names = &this->read->names;
    context.load_master_stylesheet(DEFAULT_STYLE);
  }

  void layOut(double width, double height) {
    try {
      // The viewport tag is known only after a first reading, and the styles depend on it.
      const auto fit = [&] {
        zoom = viewportWidth > 0 && width >= 1 ? width / viewportWidth : 1;
        client = {0, 0, static_cast<int>(std::lround(width / zoom)),
                  static_cast<int>(std::lround(height / zoom))};
      };
      fit();
      parse();
      if (viewportWidth > 0) {
        fit();
        parse();
      }
      document->render(client.width);
      PaintWork painting(client, document->height());
      painting.walk(*document->root());
      const PaintWork::Band costliest = painting.costliest();
      budget.addPainting(static_cast<long>(costliest.zIndexSteps),
                         static_cast<long>(costliest.clippedDrawings), costliest.fillsOver);
      layout = {.title = title,
                .height = document->height() * zoom,
                .zoom = zoom,
                .baseUrl = baseUrl,
                .missing = {missing.begin(), missing.end()},
                .taps = PageTaps(*document->root())};
      // What came after the last counted step counts too.
      PageBudget::checkMemory();
    } catch (const std::bad_alloc&) {
      budget.stopSpending();
      // A page's process is held to its bound, so that is where the memory ran out.
      throw memoryRefused();
    } catch (...) {
      budget.stopSpending();
      throw;
    }
    budget.stopSpending();
  }

  std::string resolve(const std::string& link, const std::string& base = "") const {
    return Url::resolve(base.empty() ? baseUrl : base, link).value_or(link);
  }
  const PageBudget& spent() const { return budget; }

  const std::shared_ptr<const PageDocument> read;
  const std::string documentUrl;
  const PageResources resources;
  std::string title;
  double zoom = 1;
  litehtml::position client;
  std::set<std::string> missing;
  litehtml::context context;
  litehtml::document::ptr document;
  PageLayout layout;

 private:
  void parse() {
    baseUrl = documentUrl;
    missing.clear();
    imported.clear();
    document.reset();
    meter.indexes.clear();
    meter.keys.clear();
    meter.holders.clear();
    budget.newReading();
    budget.addElements(read->elements);
    // litehtml's parser counts no steps, and takes no more than our own reading of the same
    // document took, which it reads with no error: a page that would reach its memory's limit in
    // there is refused before.
    PageBudget::mayTake(read->readingBytes);
    // litehtml keeps the parser's tree in its own hands while it builds its elements from it.
    budget.holdRefusals();
    document = litehtml::document::createFromUTF8(read->html.c_str(), this, &context);
  }

  // Null until it has come, and also when it could not be had.
  const std::string* resource(const std::string& url) {
    if (const auto found = resources.find(url); found != resources.end()) {
      return found->second ? found->second.get() : &NOTHING;
    }
    if (resources.size() + missing.size() < MOST_RESOURCES) missing.insert(url);
    return nullptr;
  }

  // Pictures are decoded while the page is laid out, never while it is drawn.
  const Surface* image(const char* source, const char* base) override {
    if (!source || !*source) return nullptr;
    const std::string url = resolve(source, base ? base : "");
    auto decoded = images.find(url);
    if (decoded == images.end()) {
      const std::string* bytes = budget.spending() ? resource(url) : nullptr;
      if (!bytes) return nullptr;
      decoded = images.emplace(url, decodePicture(*bytes)).first;
    }
    return decoded->second ? &*decoded->second : nullptr;
  }

  std::optional<Surface> decodePicture(const std::string& bytes) {
    if (bytes.size() > pageLimits::PICTURE_BYTES) {
      throw PageRefused(fmt::format("a picture is larger than {} MiB",
                                    pageLimits::PICTURE_BYTES / (1024 * 1024)));
    }
    // Only a GIF's first picture is shown, so only that one is decoded, and only the chunks of a
    // PNG that make its pixels.
    const std::string still = bytes.starts_with("GIF8")      ? firstFrameOfGif(bytes)
                              : bytes.starts_with("\x89PNG") ? pixelChunksOfPng(bytes)
                                                             : "";
    const long scans = bytes.starts_with("\xFF\xD8") ? scansOfJpeg(bytes) : 1;
    // The decoder asks for the size from inside C, where nothing may be thrown.
    std::exception_ptr refused;
    auto decoded = decodeImage(still.empty() ? bytes : still, [&](int width, int height) {
      try {
        budget.addPicture(width, height, scans);
        return true;
      } catch (const PageRefused&) {
        refused = std::current_exception();
        return false;
      }
    });
    if (refused) std::rethrow_exception(refused);
    budget.spend(decoded ? decoded->width() * decoded->height() / 256 : 1);
    return decoded;
  }

  void import_css(std::string& text, const std::string& named, std::string& base) override {
    std::string link = named;
    // litehtml leaves the quotes of an @import on.
    std::erase_if(link, [](char c) { return c == '"' || c == '\''; });
    base = resolve(link, base);
    // Each sheet counts once, or two that import each other would never end.
    if (!imported.insert(base).second) return;
    if (const std::string* bytes = resource(base)) {
      text = budget.addStyleSheet(validUtf8(*bytes), meter.names);
    }
  }

  litehtml::element::ptr create_element(const char* tag, const litehtml::string_map& attributes,
                                        const litehtml::document::ptr& owner) override {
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
    budget.spend();
    return meteredElement(tag, owner, meter);
  }

  void set_caption(const char* caption) override {
    title = caption;
    litehtml::trim(title);
  }
  void set_base_url(const char* url) override {
    if (url) baseUrl = resolve(url, documentUrl);
  }
  void get_client_rect(litehtml::position& rect) const override { rect = client; }
  // litehtml asks this once it has let go of the parser's tree, so from here on a page that costs
  // too much may be refused at once.
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = client.width;
    media.height = media.device_height = client.height;
    media.color = 8;
    media.resolution = 96;
    const_cast<PageBudget&>(budget).resumeRefusals();
  }
  void get_language(std::string& language, std::string& culture) const override {
    language = "ja";
    culture = "JP";
  }
  // There is no cursor, and links are looked up by linkAt().
  void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}

  static inline const std::string NOTHING;

  Meter meter{budget, *this};
  std::string baseUrl;
  int viewportWidth = 0;
  std::set<std::string> imported;
  std::map<std::string, std::optional<Surface>> images;
};

// The address of the sheet that an @import rule brings, as litehtml reads it and the container
// takes the quotes off it.
std::string importedBy(std::string_view rule) {
  std::string rest(rule.substr(std::string_view("@import").size()));
  if (!rest.empty() && rest.back() == ';') rest.pop_back();
  litehtml::trim(rest);
  litehtml::string_vector tokens;
  litehtml::split_string(rest, tokens, " ", "", "(\"");
  if (tokens.empty()) return "";
  std::string url;
  litehtml::css::parse_css_url(tokens.front(), url);
  if (url.empty()) url = tokens.front();
  std::erase_if(url, [](char c) { return c == '"' || c == '\''; });
  return url;
}

std::shared_ptr<const PageDocument> readPageDocument(const HttpResponse& response,
                                                     PageBudget& spent) {
  PageDocument read{.url = response.url,
                    .html = {},
                    .names = {},
                    .elements = 0,
                    .readingBytes = 0,
                    .resources = {}};
  spent.startSpending(nullptr);
  try {
    std::vector<DocumentReference> references;
    {
      // What our own parse takes at its peak, which litehtml's of what it wrote takes no more of.
      MemoryAccount reading(pageLimits::PAGE_MEMORY_BYTES);
      const Charging charging(&reading);
      read.html = boundedDocument(decodedText(response), &read.names, &references, &read.elements);
      read.readingBytes = std::max(reading.peak(), 0L);
    }
    // As the container resolves them: a sheet's link against the base of the elements before it,
    // since litehtml reads it there, and the rest against the document's last base.
    std::set<std::string> named;
    const auto name = [&](const std::string& link, const std::string& base) {
      if (link.empty() || read.resources.size() + 1 >= MOST_RESOURCES) return;
      std::string url = Url::resolve(base, link).value_or(link);
      if (named.insert(url).second) read.resources.push_back(std::move(url));
    };
    using Kind = DocumentReference::Kind;
    std::string base = response.url;
    for (const DocumentReference& reference : references) {
      if (reference.kind == Kind::Base) {
        base = Url::resolve(response.url, reference.text).value_or(reference.text);
      } else if (reference.kind == Kind::StyleSheet) {
        std::string link = reference.text;
        std::erase_if(link, [](char c) { return c == '"' || c == '\''; });
        name(link, base);
      }
    }
    for (const DocumentReference& reference : references) {
      if (reference.kind == Kind::Picture) name(reference.text, base);
      if (reference.kind != Kind::Style) continue;
      for (const std::string& rule : readStyleSheet(reference.text).imports) {
        name(importedBy(rule), base);
      }
    }
  } catch (...) {
    spent.stopSpending();
    throw;
  }
  spent.stopSpending();
  return std::make_shared<const PageDocument>(std::move(read));
}

HtmlPage::HtmlPage(const HttpResponse& response, const PageResources& resources, double width,
                   double height, const PageBudget& spent, const std::atomic<bool>* cancelled,
                   PageSheets sheets)
    : memory_(std::make_shared<MemoryAccount>(pageLimits::PAGE_MEMORY_BYTES)) {
  const Charging charging(memory_);
  PageBudget budget = spent;
  auto read = readPageDocument(response, budget);
  container_ = std::make_unique<Container>(std::move(read), resources, budget, cancelled, sheets);
  container_->layOut(width, height);
}

HtmlPage::HtmlPage(std::shared_ptr<const PageDocument> document, const PageResources& resources,
                   double width, double height, const PageBudget& spent,
                   const std::atomic<bool>* cancelled, PageSheets sheets)
    : memory_(std::make_shared<MemoryAccount>(pageLimits::PAGE_MEMORY_BYTES)) {
  const Charging charging(memory_);
  container_ =
      std::make_unique<Container>(std::move(document), resources, spent, cancelled, sheets);
  container_->layOut(width, height);
}

// On whichever thread lets go of it last, what it held is given back to it.
HtmlPage::~HtmlPage() {
  const Charging charging(memory_);
  container_.reset();
}

const PageBudget& HtmlPage::budget() const { return container_->spent(); }

const PageLayout& HtmlPage::layout() const { return container_->layout; }

void HtmlPage::draw(Pen& pen, double top, double height, const std::atomic<bool>* cancelled) const {
  const double zoom = container_->zoom;
  litehtml::position shown = container_->client;
  shown.height = static_cast<int>(std::ceil(height / zoom));
  const Charging charging(memory_);
  cairo_save(pen);
  cairo_scale(pen, zoom, zoom);
  container_->draw(*container_->document, pen, static_cast<int>(top / zoom), shown, cancelled);
  cairo_restore(pen);
  PageBudget::checkMemory();
}

}  // namespace rt
