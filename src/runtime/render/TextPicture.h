#pragma once

#include <pango/pangocairo.h>

#include <memory>

#include "runtime/display/FontMarkup.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Picture.h"

namespace rt {

// What all text is laid out in.
PangoContext* sharedTextContext();
// A context like that one, on fonts of its own, for text that is laid out on another thread. The
// caller owns it.
PangoContext* newTextContext();

// Pango keeps every font that it has been asked for, one for each size and scale with the glyphs
// measured in it, and text drawn in the art asks at the scale of every copy. This lets go of those
// of the calling thread's fonts that no laid-out text holds; text laid out later finds them again.
void forgetUnusedFonts();
// Cairo keeps the last fonts that nothing holds, with their glyphs, in case they are asked for
// again. This has it let them go, best once every thread has forgotten the fonts that it can.
void releaseHeldOverFonts();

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
