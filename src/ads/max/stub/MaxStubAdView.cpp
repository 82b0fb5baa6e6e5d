/*
 * Draws a half-transparent black box and writes two centred lines across it. The scale is applied
 * once, in the constructor, and the sizes are kept as whole numbers, from which label() works out
 * the text's place. label() takes the sprite to write on, so that a derived view can put the text
 * on a child of its own.
 */
#include "ads/max/stub/MaxStubAdView.h"

#include <fmt/core.h>

#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "util/Color.h"

MaxStubAdView::MaxStubAdView(int width, int height, double scale)
    : _adScale(scale),
      _adWidth(static_cast<int>(width * scale)),
      _adHeight(static_cast<int>(height * scale)) {
  // The name carries the size before scaling: a view of 300 by 250 at scale 2 is called
  // Max_300x250 but measures 600 by 500.
  setName(fmt::format("Max_{}x{}", width, height));
  setPointerChildren(false);
  graphics().beginFill(Color::BLACK, 0.5);
  graphics().drawRect(rt::Rect::fromEdges(0, 0, _adWidth, _adHeight));
}

MaxStubAdView::MaxStubAdView(std::string_view title, std::string_view adUnitId, int width,
                             int height, double scale)
    : MaxStubAdView(width, height, scale) {
  label(*this, title, adUnitId, 16, Color::WHITE);
}

void MaxStubAdView::label(rt::Sprite& ground, std::string_view title, std::string_view adUnitId,
                          double size, rt::Rgb color) const {
  const double lineHeight = size * 1.5;
  // The two lines meet at the middle. With a height of 500 and a size of 16 a line is 24 high, so
  // they start at 226 and 250.
  double y = _adHeight / 2.0 - lineHeight;
  for (const std::string& text : {fmt::format("{} ({}x{})", title, _adWidth, _adHeight),
                                  fmt::format("AdUnitId: {}", adUnitId)}) {
    rt::TextField& line = ground.addChild(rt::make<rt::TextField>(
        rt::TextFormat{.size = size, .color = color, .align = rt::TextFormat::Align::Centre}));
    line.setBoxSize(_adWidth, lineHeight);
    line.setText(text);
    line.setY(y);
    y += lineHeight;
  }
}

void MaxStubAdView::dispose() {
  graphics().clear();
  removeAllChildren();
}
