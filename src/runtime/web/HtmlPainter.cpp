#include "runtime/web/HtmlPainter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numbers>
#include <string_view>
#include <vector>

#include "runtime/render/TextPicture.h"

namespace rt {
namespace {

constexpr int LARGEST_FONT = 1000;
constexpr std::size_t LONGEST_WORD = 256;  // In bytes.

// A layout that is set to one word after another.
struct Font {
  explicit Font(PangoContext* context) : layout(pango_layout_new(context), g_object_unref) {}

  PangoLayout* holding(std::string_view text) const {
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout.get();
  }
  int width(std::string_view text) const {
    int width = 0;
    pango_layout_get_size(holding(text), &width, nullptr);
    return PANGO_PIXELS(width);
  }

  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout;
  int ascent = 0;
};

// NOLINTNEXTLINE(performance-no-int-to-ptr): litehtml keeps our fonts as numbers.
const Font& fontOf(litehtml::uint_ptr handle) { return *reinterpret_cast<const Font*>(handle); }

void setColor(cairo_t* pen, litehtml::web_color color) {
  cairo_set_source_rgba(pen, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                        color.alpha / 255.0);
}

// Some text reaches the painter whole, as the content of a ::before or a list's marker, and
// Pango lays out all that it is given at once: such text is measured and drawn in parts of whole
// characters, each no longer than the longest word and counted as one.
template <class Each>
void inParts(std::string_view text, Each each) {
  while (!text.empty()) {
    std::size_t end = std::min(text.size(), LONGEST_WORD);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    if (end == 0) end = std::min(text.size(), LONGEST_WORD);  // Not UTF-8 there.
    if (!each(text.substr(0, end))) return;
    text.remove_prefix(end);
  }
}

// In doubles, which hold the edges of any box of litehtml's.
Rect toRect(const litehtml::position& box) {
  return {static_cast<double>(box.x), static_cast<double>(box.y), static_cast<double>(box.width),
          static_cast<double>(box.height)};
}

// Corners are quarter circles, each tighter by `inset`.
void addRoundedBox(cairo_t* pen, const Rect& box, const litehtml::border_radiuses& radii,
                   int inset = 0) {
  if (box.empty()) return;
  int quarter = 2;
  const auto corner = [&](int wanted, Point at, Point inward) {
    const double radius =
        std::clamp(static_cast<double>(wanted) - inset, 0.0, std::min(box.width, box.height) / 2);
    const Point centre = at + inward * radius;
    const double from = quarter++ * std::numbers::pi / 2;
    cairo_arc(pen, centre.x, centre.y, radius, from, from + std::numbers::pi / 2);
  };
  cairo_new_sub_path(pen);
  corner(radii.top_left_x, {box.x, box.y}, {1, 1});
  corner(radii.top_right_x, {box.right(), box.y}, {-1, 1});
  corner(radii.bottom_right_x, {box.right(), box.bottom()}, {-1, -1});
  corner(radii.bottom_left_x, {box.x, box.bottom()}, {1, -1});
  cairo_close_path(pen);
}

std::array<Point, 4> cornersOf(const Rect& box) {
  return {
      {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}}};
}

void paintImage(cairo_t* pen, const Surface& image, const litehtml::background_paint& background) {
  const litehtml::size size = background.image_size;
  if (size.width <= 0 || size.height <= 0) return;
  const bool both = background.repeat == litehtml::background_repeat_repeat;
  litehtml::position covered(background.position_x, background.position_y, size.width, size.height);
  if (both || background.repeat == litehtml::background_repeat_repeat_x) {
    covered.x = background.clip_box.x;
    covered.width = background.clip_box.width;
  }
  if (both || background.repeat == litehtml::background_repeat_repeat_y) {
    covered.y = background.clip_box.y;
    covered.height = background.clip_box.height;
  }
  cairo_rectangle(pen, covered.x, covered.y, covered.width, covered.height);

  cairo_translate(pen, background.position_x, background.position_y);
  cairo_scale(pen, 1.0 * size.width / image.width(), 1.0 * size.height / image.height());
  cairo_set_source_surface(pen, image.get(), 0, 0);
  const bool once = background.repeat == litehtml::background_repeat_no_repeat;
  cairo_pattern_set_extend(cairo_get_source(pen), once ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REPEAT);
  cairo_fill(pen);
}

}  // namespace

HtmlPainter::HtmlPainter() : text_(newTextContext(), g_object_unref) {}

HtmlPainter::~HtmlPainter() = default;

void HtmlPainter::draw(litehtml::document& document, Pen& pen, int scroll,
                       const litehtml::position& client, const std::atomic<bool>* cancelled) {
  pen_ = pen;
  cancelled_ = cancelled;
  paintStarted_ = threadProcessorSeconds();
  paintSteps_ = 0;
  nextLook_ = 0;
  painting_ = true;
  clipsSkipped_ = 0;
  document.draw(0, 0, -scroll, &client);
  pen_ = nullptr;
  cancelled_ = nullptr;
}

// A band of a page of tens of thousands of tiny words could take a second to paint: past its time,
// or once the page is no longer wanted, nothing more is painted in it.
bool HtmlPainter::painting(long steps) {
  if (!painting_ || !pen_) return painting_;
  if ((paintSteps_ += steps) >= nextLook_) {
    nextLook_ = paintSteps_ + 32;
    painting_ = !(cancelled_ && cancelled_->load()) &&
                threadProcessorSeconds() - paintStarted_ < pageLimits::PAINT_SECONDS;
  }
  // Memory is looked at every time: Cairo takes much in one drawing.
  if (chargedAccountFull()) painting_ = false;
  return painting_;
}

bool HtmlPainter::counting(long steps) {
  if (pen_) return painting(steps);
  budget.spend(steps);
  return true;
}

// Every page is set in the game's own family, the only one that is sure to be there.
HtmlPainter::Handle HtmlPainter::create_font(const char* /*face*/, int size, int weight,
                                             litehtml::font_style style, unsigned decoration,
                                             litehtml::font_metrics* metrics) {
  budget.spend();
  auto font = std::make_unique<Font>(text_.get());
  size = std::clamp(size, 1, LARGEST_FONT);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, get_default_font_name());
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
  pango_font_description_set_weight(description,
                                    static_cast<PangoWeight>(std::clamp(weight, 100, 900)));
  if (style == litehtml::fontStyleItalic) {
    pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
  }
  pango_layout_set_font_description(font->layout.get(), description);
  pango_font_description_free(description);

  PangoAttrList* lines = pango_attr_list_new();
  if (decoration & litehtml::font_decoration_underline) {
    pango_attr_list_insert(lines, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (decoration & litehtml::font_decoration_linethrough) {
    pango_attr_list_insert(lines, pango_attr_strikethrough_new(true));
  }
  pango_layout_set_attributes(font->layout.get(), lines);
  pango_attr_list_unref(lines);

  font->ascent = PANGO_PIXELS(pango_layout_get_baseline(font->holding("x")));
  if (metrics) {
    pango_layout_get_pixel_size(font->layout.get(), nullptr, &metrics->height);
    metrics->ascent = font->ascent;
    metrics->descent = metrics->height - font->ascent;
    metrics->x_height = size / 2;
    metrics->draw_spaces = decoration != litehtml::font_decoration_none;
  }
  // litehtml keeps it, and hands it back to delete_font.
  return reinterpret_cast<Handle>(font.release());
}

void HtmlPainter::delete_font(Handle font) {
  const std::unique_ptr<const Font> owned(&fontOf(font));
}

// litehtml measures as it lays out, and list markers again as it paints.
int HtmlPainter::text_width(const char* text, Handle font) {
  long long width = 0;
  inParts(text, [&](std::string_view part) {
    if (!counting(1)) return false;
    width += fontOf(font).width(part);
    return true;
  });
  return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

// Lines break between litehtml's words, and Japanese has no blanks to make any.
void HtmlPainter::split_text(const char* text, const std::function<void(const char*)>& onWord,
                             const std::function<void(const char*)>& onSpace) {
  const auto length = g_utf8_strlen(text, -1);
  budget.spend(length);
  std::vector<PangoLogAttr> places(length + 1);
  pango_get_log_attrs(text, static_cast<int>(std::string_view(text).size()), -1,
                      pango_context_get_language(text_.get()), places.data(),
                      static_cast<int>(places.size()));
  std::string word;
  const auto endWord = [&] {
    if (!word.empty()) onWord(word.c_str());
    word.clear();
  };
  for (auto place = places.begin(); *text; ++place) {
    // While litehtml holds its parser's tree nothing is refused, so once the page's memory has
    // reached its limit no more words are made, and the page is refused as soon as it may be.
    if (chargedAccountFull()) return;
    const std::string character(text, g_utf8_next_char(text) - text);
    text += character.size();
    const bool blank = g_ascii_isspace(character[0]);
    // A word is measured and drawn whole, so one that goes on and on is cut.
    if (blank || place->is_line_break || word.size() >= LONGEST_WORD) endWord();
    if (blank) {
      onSpace(character.c_str());
    } else {
      word += character;
    }
  }
  endWord();
}

void HtmlPainter::transform_text(std::string& text, litehtml::text_transform transform) {
  if (text.empty() || transform == litehtml::text_transform_none) return;
  const auto end = transform == litehtml::text_transform_capitalize ? text.begin() + 1 : text.end();
  std::transform(
      text.begin(), end, text.begin(),
      transform == litehtml::text_transform_lowercase ? g_ascii_tolower : g_ascii_toupper);
}

void HtmlPainter::get_image_size(const char* source, const char* base, litehtml::size& size) {
  const Surface* found = image(source, base);
  size.width = found ? found->width() : 0;
  size.height = found ? found->height() : 0;
}

// Only the parts up to the right of what is shown are drawn.
void HtmlPainter::draw_text(Handle, const char* text, Handle font, litehtml::web_color color,
                            const litehtml::position& box) {
  double shownRight = 0;
  cairo_clip_extents(pen_, nullptr, nullptr, &shownRight, nullptr);
  setColor(pen_, color);
  double left = box.x;
  inParts(text, [&](std::string_view part) {
    if (!painting() || left >= shownRight) return false;
    PangoLayout* layout = fontOf(font).holding(part);
    cairo_move_to(pen_, left, static_cast<double>(box.y) + fontOf(font).ascent);
    pango_cairo_show_layout_line(pen_, pango_layout_get_line_readonly(layout, 0));
    int width = 0;
    pango_layout_get_size(layout, &width, nullptr);
    left += static_cast<double>(width) / PANGO_SCALE;
    return true;
  });
  cairo_new_path(pen_);
}

// The markers that are not text: a picture at its own size, or a disc, a circle or a square.
void HtmlPainter::draw_list_marker(Handle, const litehtml::list_marker& marker) {
  if (!painting()) return;
  const Rect box = toRect(marker.pos);
  if (!marker.image.empty()) {
    if (const Surface* found = image(marker.image.c_str(), marker.baseurl); found && !box.empty()) {
      cairo_save(pen_);
      cairo_rectangle(pen_, box.x, box.y, box.width, box.height);
      cairo_translate(pen_, box.x, box.y);
      cairo_scale(pen_, 1.0 * box.width / found->width(), 1.0 * box.height / found->height());
      cairo_set_source_surface(pen_, found->get(), 0, 0);
      cairo_fill(pen_);
      cairo_restore(pen_);
    }
    return;
  }
  setColor(pen_, marker.color);
  if (marker.marker_type == litehtml::list_style_type_square) {
    cairo_rectangle(pen_, box.x, box.y, box.width, box.height);
    cairo_fill(pen_);
  } else if (marker.marker_type == litehtml::list_style_type_circle) {
    const double width = std::max(1.0, box.width / 5.0);
    cairo_arc(pen_, box.centre().x, box.centre().y, std::max(0.0, (box.width - width) / 2), 0,
              2 * std::numbers::pi);
    cairo_set_line_width(pen_, width);
    cairo_stroke(pen_);
  } else {
    cairo_arc(pen_, box.centre().x, box.centre().y, box.width / 2, 0, 2 * std::numbers::pi);
    cairo_fill(pen_);
  }
}

// An <img> is drawn this way too.
void HtmlPainter::draw_background(Handle, const litehtml::background_paint& background) {
  if (!painting()) return;
  cairo_save(pen_);
  if (!background.is_root) {
    addRoundedBox(pen_, toRect(background.border_box), background.border_radius);
    cairo_clip(pen_);
    addRoundedBox(pen_, toRect(background.clip_box), {});
    cairo_clip(pen_);
  }
  setColor(pen_, background.color);
  cairo_paint(pen_);
  if (const Surface* found = image(background.image.c_str(), background.baseurl.c_str())) {
    paintImage(pen_, *found, background);
  }
  cairo_restore(pen_);
}

// Each side colours its own mitred share of the ring. Every style is drawn solid.
void HtmlPainter::draw_borders(Handle, const litehtml::borders& borders,
                               const litehtml::position& box, bool /*root*/) {
  if (!painting()) return;
  const std::array sides{&borders.top, &borders.right, &borders.bottom, &borders.left};
  const Rect outer = toRect(box);
  const Rect inner =
      Rect::fromEdges(outer.x + borders.left.width, outer.y + borders.top.width,
                      outer.right() - borders.right.width, outer.bottom() - borders.bottom.width);
  const auto outside = cornersOf(outer);
  const auto inside = cornersOf(inner);

  for (std::size_t side = 0; side < sides.size(); ++side) {
    const litehtml::border& border = *sides[side];
    if (border.width <= 0 || border.style <= litehtml::border_style_hidden) continue;
    const std::size_t next = (side + 1) % sides.size();
    cairo_save(pen_);
    for (const Point at :
         {outside[side], outside[next], inside[next], inner.centre(), inside[side]}) {
      cairo_line_to(pen_, at.x, at.y);
    }
    cairo_clip(pen_);
    addRoundedBox(pen_, outer, borders.radius);
    addRoundedBox(pen_, inner, borders.radius, border.width);
    cairo_set_fill_rule(pen_, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(pen_, border.color);
    cairo_fill(pen_);
    cairo_restore(pen_);
  }
}

// litehtml sets a clip and deletes it around what it clips, and may set more inside before
// painting stops: those are innermost, and deleted first.
void HtmlPainter::set_clip(const litehtml::position& box, const litehtml::border_radiuses& radii,
                           bool, bool) {
  if (!painting()) return void(++clipsSkipped_);
  cairo_save(pen_);
  addRoundedBox(pen_, toRect(box), radii);
  cairo_clip(pen_);
}

void HtmlPainter::del_clip() {
  if (clipsSkipped_ > 0) return void(--clipsSkipped_);
  cairo_restore(pen_);
}

}  // namespace rt
