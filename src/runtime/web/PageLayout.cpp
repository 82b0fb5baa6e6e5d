/*
 * Answers taps and anchors from a finished layout, changing between the view's lengths and the
 * page's by zoom, and passes that layout through a message whose fields read takes in the order
 * that write gives them.
 */
#include "runtime/web/PageLayout.h"

#include <cmath>

#include "runtime/system/Url.h"
#include "runtime/web/PageChannel.h"

namespace rt {
namespace {

// As tall as any page may be, in lengths of the view.
constexpr double TALLEST = 1e12;

}  // namespace

std::optional<std::string> PageLayout::linkAt(Point point, double scroll) const {
  const auto css = [&](double length) {
    // At zoom 1.5, 300 becomes 200. The clamp comes before the cast, since a double beyond an
    // int's range has no defined conversion.
    return static_cast<int>(std::clamp(length / zoom, -2e9, 2e9));
  };
  return taps.linkAt(css(point.x), css(point.y + scroll), css(point.x), css(point.y));
}

std::string PageLayout::resolve(const std::string& link) const {
  return Url::resolve(baseUrl, link).value_or(link);
}

double PageLayout::topOf(const std::string& anchor) const {
  const auto top = taps.topOf(anchor);
  return top ? *top * zoom : 0;
}

void PageLayout::write(MessageWriter& message) const {
  message.text(title).real(height).real(zoom).text(baseUrl).texts(missing);
  taps.write(message);
}

PageLayout PageLayout::read(MessageReader& message) {
  PageLayout layout;
  layout.title = message.text();
  layout.height = message.real();
  layout.zoom = message.real();
  // Stated as what must hold and then negated, so that a NaN, which fails every comparison here,
  // is refused too.
  if (!(layout.height >= 0 && layout.height <= TALLEST && layout.zoom > 0 &&
        std::isfinite(layout.zoom))) {
    throw Error("a message from a page's process is garbled");
  }
  layout.baseUrl = message.text();
  layout.missing = message.texts();
  layout.taps = PageTaps::read(message);
  return layout;
}

}  // namespace rt
