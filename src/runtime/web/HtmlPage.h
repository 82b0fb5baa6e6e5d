#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Geometry.h"

namespace rt {

class Pen;
struct HttpResponse;

// One HTML document, laid out by litehtml. It fetches nothing itself: it names the style sheets and
// pictures that it lacks, and is handed them. Lengths are the view's, whatever width the page's
// viewport tag asks for.
class HtmlPage {
 public:
  // Throws Error for a document too large to lay out.
  explicit HtmlPage(const HttpResponse& response);
  ~HtmlPage();

  // Needed before anything below, and again after supply().
  void layOut(double width, double height);

  std::vector<std::string> missingResources() const;
  // Empty bytes stand for a resource that could not be had.
  void supply(const std::string& url, std::string bytes);

  const std::string& title() const;
  double height() const;
  void draw(Pen& pen, double scroll) const;

  // The `href`, as written, of the link at that point of the view.
  std::optional<std::string> linkAt(Point point, double scroll) const;
  // The absolute address of a link; one that makes no sense stays as it is.
  std::string resolve(const std::string& link) const;
  // Where the element with that id or name begins; 0 when there is none.
  double topOf(const std::string& anchor) const;

 private:
  class Container;

  std::unique_ptr<Container> container_;
};

}  // namespace rt
