#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/web/PageBudget.h"
#include "runtime/web/PageLayout.h"
#include "runtime/web/PageMemory.h"
#include "runtime/web/StyleSheets.h"

namespace rt {

class Pen;
struct HttpResponse;

// The style sheets and pictures that have come for a page, by their addresses. Null stands for one
// that could not be had.
using PageResources = std::map<std::string, std::shared_ptr<const std::string>>;

// A document as its page reads it before any layout: the text that litehtml is to read, the names
// of its elements, and the style sheets and pictures that its elements name, by their addresses,
// each once, as its layout will ask for them. Reading it is bounded as its layout is.
struct PageDocument {
  std::string url;
  std::string html;
  DocumentNames names;
  long elements = 0;      // That litehtml will make of it, of words and blanks too.
  long readingBytes = 0;  // What our own parse of it took of the heap at its peak.
  std::vector<std::string> resources;
};

// Reading a document counts against its page's budget, though it cannot be interrupted. Throws
// PageRefused for a document over a limit.
std::shared_ptr<const PageDocument> readPageDocument(const HttpResponse& response,
                                                     PageBudget& spent);

// How a page's style sheets are given to litehtml: with only the rules whose selectors could match
// an element of its document, as pages are shown, or whole, which shows the same and costs more.
enum class PageSheets { AsUsed, Whole };

// One HTML document, laid out by litehtml at one size. It fetches nothing itself: it names the
// style sheets and pictures that it lacks, and a page laid out again is given them. Lengths are the
// view's, whatever width the page's viewport tag asks for.
//
// Making one is the slow part, and it may be done on the worker, which then hands the page over:
// it touches nothing but what it is given, and has fonts of its own.
class HtmlPage {
 public:
  // Throws PageRefused when the page costs more than a page may, with what it cost before this
  // layout carried in `spent`; and Error for one that cannot be read.
  HtmlPage(const HttpResponse& response, const PageResources& resources, double width,
           double height, const PageBudget& spent = {},
           const std::atomic<bool>* cancelled = nullptr, PageSheets sheets = PageSheets::AsUsed);
  // Of a document already read, which the page shares.
  HtmlPage(std::shared_ptr<const PageDocument> document, const PageResources& resources,
           double width, double height, const PageBudget& spent = {},
           const std::atomic<bool>* cancelled = nullptr, PageSheets sheets = PageSheets::AsUsed);
  ~HtmlPage();

  // What this page and its earlier layouts have cost.
  const PageBudget& budget() const;
  // What its parse, layout and painting hold of the heap, which it charges while it is made, drawn
  // and freed.
  const std::shared_ptr<MemoryAccount>& memory() const { return memory_; }
  // Its title, its height, what it lacks, and what taps on it need.
  const PageLayout& layout() const;
  const std::string& title() const { return layout().title; }
  double height() const { return layout().height; }
  const std::vector<std::string>& missingResources() const { return layout().missing; }
  std::optional<std::string> linkAt(Point point, double scroll) const {
    return layout().linkAt(point, scroll);
  }
  std::string resolve(const std::string& link) const { return layout().resolve(link); }
  double topOf(const std::string& anchor) const { return layout().topOf(anchor); }

  // Draws the part of the page from `top` down that is `height` high, with `top` at the pen's
  // origin, until the flag is raised or the band's time is over. One thread at a time may draw a
  // page. Throws PageRefused, with the band as far as it got, once the page's memory has reached
  // its limit.
  void draw(Pen& pen, double top, double height,
            const std::atomic<bool>* cancelled = nullptr) const;

 private:
  class Container;

  std::shared_ptr<MemoryAccount> memory_;
  std::unique_ptr<Container> container_;
};

}  // namespace rt
