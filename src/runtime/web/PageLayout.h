#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/web/PageTaps.h"

namespace rt {

class MessageReader;
class MessageWriter;

// What the game keeps of a page laid out in its process: all that the view needs of it but its
// pixels, so that showing it, scrolling it and tapping it never wait on that process. Lengths are
// the view's.
struct PageLayout {
  std::string title;
  double height = 0;
  double zoom = 1;  // The view's lengths to the page's own.
  std::string baseUrl;
  // The style sheets and pictures that it named and was not given.
  std::vector<std::string> missing;
  PageTaps taps;

  // The `href`, as written, of the link at that point of the view.
  std::optional<std::string> linkAt(Point point, double scroll) const;
  // The absolute address of a link; one that makes no sense stays as it is.
  std::string resolve(const std::string& link) const;
  // Where the element with that id or name begins; 0 when there is none.
  double topOf(const std::string& anchor) const;

  void write(MessageWriter& message) const;
  // Throws Error for what no page's process would have written.
  static PageLayout read(MessageReader& message);
};

}  // namespace rt
