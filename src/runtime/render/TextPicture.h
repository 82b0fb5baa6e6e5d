#pragma once

#include <pango/pangocairo.h>

#include <memory>

#include "runtime/display/FontMarkup.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Picture.h"

namespace rt {

// What all text is laid out in.
PangoContext* sharedTextContext();

// Pango keeps every font that it has been asked for, one for each size and scale with the glyphs
// measured in it, and text drawn in the art asks at the scale of every copy. This lets go of those
// that no laid-out text holds, and has Cairo let go of them and of the fonts that drawing used,
// with their glyphs; text laid out or drawn later finds its fonts again.
void forgetUnusedFonts();

// Text laid out by Pango, once and independently of the scale at which it is drawn.
class TextPicture final : public Picture {
 public:
  struct Box {
    double width = 0;  // 0 fits the text.
    double height = 0;
    bool wrap = false;
    bool caret = false;
  };

  TextPicture(const StyledText& styled, const TextFormat& format, const Box& box);

  double textWidth() const { return text_.width; }
  double textHeight() const { return text_.height; }
  int numLines() const { return pango_layout_get_line_count(layout_.get()); }
  // From the top of the box to the first line's baseline.
  double baseline() const;

  Rect bounds() const override { return bounds_; }
  Rect ink() const override { return ink_; }
  void paint(Surface& surface, const Matrix& matrix) const override;

 private:
  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout_;
  TextFormat format_;
  double offsetX_ = 0;
  Rect text_;
  Rect caret_;
  Rect bounds_;
  Rect ink_;
};

}  // namespace rt
