/*
 * Lays text out once with Pango and paints that layout through any matrix. The constructor sets
 * font, attributes, text and width before it measures, then derives the bounds, the caret and the
 * ink from the result, and painting relies on the same offset that the ink was given. Layouts here
 * share one context, while other threads can make their own. Two further functions let go of fonts
 * that Pango and Cairo keep cached.
 */
#include "runtime/render/TextPicture.h"

#include <pango/pangofc-fontmap.h>

#include "runtime/render/Surface.h"

namespace rt {

namespace {

// Without hinting, text measures the same at every window size.
PangoContext* configuredContext(PangoFontMap* fonts) {
  PangoContext* created = pango_font_map_create_context(fonts);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(created, options);
  // The context has taken a copy of the options, so these can go.
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(created, false);
  // The language steers the choice of fonts and glyphs for Han characters, which several languages
  // share but write differently.
  pango_context_set_language(created, pango_language_from_string("ja"));
  return created;
}

}  // namespace

// Made on the first call and kept for the life of the process. Pango's default font map belongs to
// the calling thread, so the first caller decides whose fonts the context uses.
PangoContext* sharedTextContext() {
  static PangoContext* const context = configuredContext(pango_cairo_font_map_get_default());
  return context;
}

PangoContext* newTextContext() {
  PangoFontMap* fonts = pango_cairo_font_map_new();
  PangoContext* context = configuredContext(fonts);
  g_object_unref(fonts);  // The context holds it.
  return context;
}

// Enough for any cairo: 1.16 keeps 256 fonts beside the one that it used last.
constexpr int MOST_HELD_OVER_FONTS = 4096;

// Cairo lets each font that it holds over go only as others are let go after it. So empty fonts are
// let go until one let go before them has gone, and with it every font that waited longer.
void releaseHeldOverFonts() {
  static cairo_font_face_t* const empty = cairo_user_font_face_create();
  static const cairo_user_data_key_t mark{};
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  const auto emptyFont = [&](double size) {
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, size, size);
    return cairo_scaled_font_create(empty, &matrix, &identity, options);
  };
  // Static, for with a cairo that kept more than the most, the first would go after this returns.
  static bool gone = false;
  // A true left by an earlier call would end the loop below before it let anything go.
  gone = false;
  cairo_scaled_font_t* first = emptyFont(0);
  // Cairo runs this when it really destroys the font, not when the last reference is dropped
  // below, and so it tells when the font has left the held-over ones.
  cairo_scaled_font_set_user_data(first, &mark, &gone,
                                  [](void* flag) { *static_cast<bool*>(flag) = true; });
  cairo_scaled_font_destroy(first);
  // Each size makes a distinct font, which joins the end of the queue once it is let go. With 256
  // places, the first font is pushed out after about as many rounds, and the loop stops there.
  for (int size = 1; !gone && size <= MOST_HELD_OVER_FONTS; ++size) {
    cairo_scaled_font_destroy(emptyFont(size));
  }
  cairo_font_options_destroy(options);
}

void forgetUnusedFonts() {
  // librsvg draws its text with the same map, the one of the thread that draws.
  PangoFontMap* fonts = pango_cairo_font_map_get_default();
  // A font map of another kind has no such cache to clear, and the cast would not hold for it.
  if (PANGO_IS_FC_FONT_MAP(fonts)) pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fonts));
}

namespace {

// Pango counts 1024 units to the pixel, so a width of 1536 becomes 1.5.
Rect toRect(const PangoRectangle& rect) {
  return {pango_units_to_double(rect.x), pango_units_to_double(rect.y),
          pango_units_to_double(rect.width), pango_units_to_double(rect.height)};
}

void setFont(PangoLayout* layout, const TextFormat& format) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, format.font.c_str());
  pango_font_description_set_weight(font, static_cast<PangoWeight>(format.weight));
  // An absolute size is in pixels and ignores the screen's resolution, unlike one in points. A
  // size of 20 is passed as 20480.
  pango_font_description_set_absolute_size(font, format.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
}

void setSpans(PangoLayout* layout, const StyledText& styled, const TextFormat& format) {
  PangoAttrList* list = pango_attr_list_new();
  // An attribute without a range of its own covers the whole text, as the letter spacing should.
  if (format.letterSpacing != 0) {
    pango_attr_list_insert(
        list, pango_attr_letter_spacing_new(pango_units_from_double(format.letterSpacing)));
  }
  for (const StyledText::Span& span : styled.spans) {
    const auto add = [&](PangoAttribute* attribute) {
      // Pango takes these as byte offsets into the UTF-8 text, with the end left out, so the spans
      // must count bytes and not characters.
      attribute->start_index = static_cast<guint>(span.begin);
      attribute->end_index = static_cast<guint>(span.end);
      pango_attr_list_insert(list, attribute);
    };
    // Widens 8 bits to 16 by repeating the byte, so that 0xFF becomes 0xFFFF and 0x80 becomes
    // 0x8080. It reads the span's colour, so it may be called only when there is one.
    const auto channel = [&](int shift) {
      return static_cast<guint16>((*span.color >> shift & 0xFF) * 0x101);
    };
    if (span.size) add(pango_attr_size_new_absolute(pango_units_from_double(*span.size)));
    if (span.color) add(pango_attr_foreground_new(channel(16), channel(8), channel(0)));
    if (span.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  }
  // The layout takes its own reference to the list, so ours is dropped next.
  pango_layout_set_attributes(layout, list);
  pango_attr_list_unref(list);
}

}  // namespace

TextPicture::TextPicture(const StyledText& styled, const TextFormat& format, const Box& box)
    : layout_(pango_layout_new(sharedTextContext()), &g_object_unref), format_(format) {
  PangoLayout* layout = layout_.get();
  const bool wraps = box.wrap && box.width > 0;
  // The share of the spare width that goes to the left of the text. In an unwrapped box 200 wide,
  // text of 120 moves by 40 when centred and by 80 at the right; text of 240 when centred moves by
  // -20 and sticks out on both sides.
  const double share = format.align == TextFormat::Align::Left     ? 0
                       : format.align == TextFormat::Align::Centre ? 0.5
                                                                   : 1;
  setFont(layout, format);
  setSpans(layout, styled, format);
  pango_layout_set_text(layout, styled.text.data(), static_cast<int>(styled.text.size()));
  pango_layout_set_spacing(layout, pango_units_from_double(format.leading));
  pango_layout_set_alignment(layout, share == 0   ? PANGO_ALIGN_LEFT
                                     : share == 1 ? PANGO_ALIGN_RIGHT
                                                  : PANGO_ALIGN_CENTER);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // A width of -1 turns wrapping off, leaving line breaks only where the text has them.
  pango_layout_set_width(layout, wraps ? pango_units_from_double(box.width) : -1);

  PangoRectangle glyphs;
  PangoRectangle logical;
  pango_layout_get_extents(layout, &glyphs, &logical);
  text_ = toRect(logical);
  bounds_ = {0, 0, box.width > 0 ? box.width : text_.width,
             box.height > 0 ? box.height : text_.height};
  // Pango aligns within the box only when it wraps.
  if (!wraps) offsetX_ = (bounds_.width - text_.width) * share;
  if (box.caret) {
    PangoRectangle cursor;
    // The index just past the last byte puts the caret after the text. Pango's cursor has no
    // width, so it is given one to be visible.
    pango_layout_get_cursor_pos(layout, static_cast<int>(styled.text.size()), &cursor, nullptr);
    caret_ = toRect(cursor);
    caret_.width = 2;
  }
  // A stroke lies half outside the edge that it follows, so an outline of 6 adds 3 on each side.
  // The ink may therefore reach beyond the bounds.
  ink_ = toRect(glyphs).united(caret_).inflated(format.outlineWidth / 2);
  // Only the ink is shifted here; the caret stays in the layout's coordinates, because `paint`
  // shifts the whole pen.
  ink_.x += offsetX_;
}

double TextPicture::baseline() const {
  return pango_units_to_double(pango_layout_get_baseline(layout_.get()));
}

void TextPicture::paint(Surface& surface, const Matrix& matrix) const {
  Pen pen(surface, matrix * Matrix::translation(offsetX_, 0));
  // The outline goes first, so that the glyphs cover its inner half. It has one colour throughout,
  // while the glyphs drawn last take the colours of their spans where these are set.
  if (format_.outlineWidth > 0) {
    pango_cairo_layout_path(pen, layout_.get());
    pen.setColor(format_.outlineColor);
    cairo_set_line_width(pen, format_.outlineWidth);
    cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(pen);
  }
  pen.setColor(format_.color);
  cairo_rectangle(pen, caret_.x, caret_.y, caret_.width, caret_.height);
  // Filling also clears the path and its current point, so the layout below starts at the origin.
  cairo_fill(pen);
  pango_cairo_show_layout(pen, layout_.get());
}

}  // namespace rt
