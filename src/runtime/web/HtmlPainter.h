#pragma once

#include <litehtml/litehtml.h>
#include <pango/pango.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

#include "runtime/render/Surface.h"
#include "runtime/web/PageBudget.h"

namespace rt {

// The half of litehtml's container that measures and draws, with Pango and Cairo. Each page has
// fonts of its own, so that one can be laid out on the worker while another is drawn.
class HtmlPainter : public litehtml::document_container {
 public:
  // Draws the part of the document that lies `scroll` below its top, and stops when the flag is
  // raised or the band's time is over.
  void draw(litehtml::document& document, Pen& pen, int scroll, const litehtml::position& client,
            const std::atomic<bool>* cancelled = nullptr);

  // Counts painting work, some of which litehtml does between the calls that paint: false once
  // nothing more is to be painted.
  bool painting(long steps = 1);

 protected:
  HtmlPainter();
  ~HtmlPainter();

  PageBudget budget;

  // Null for a picture that has not come or cannot be read.
  virtual const Surface* image(const char* source, const char* base) = 0;

 private:
  using Handle = litehtml::uint_ptr;

  Handle create_font(const char* face, int size, int weight, litehtml::font_style style,
                     unsigned decoration, litehtml::font_metrics* metrics) override;
  void delete_font(Handle font) override;
  int text_width(const char* text, Handle font) override;
  void split_text(const char* text, const std::function<void(const char*)>& onWord,
                  const std::function<void(const char*)>& onSpace) override;
  void transform_text(std::string& text, litehtml::text_transform transform) override;
  // At 96 pixels to 72 points, and no further than an int reaches.
  int pt_to_px(int points) const override {
    constexpr long long LEAST = std::numeric_limits<int>::min();
    constexpr long long MOST = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(points * 4LL / 3, LEAST, MOST));
  }
  int get_default_font_size() const override { return 16; }
  const char* get_default_font_name() const override { return "M PLUS 2"; }

  void load_image(const char* source, const char* base, bool) override { image(source, base); }
  void get_image_size(const char* source, const char* base, litehtml::size& size) override;

  void draw_text(Handle, const char* text, Handle font, litehtml::web_color color,
                 const litehtml::position& box) override;
  void draw_list_marker(Handle, const litehtml::list_marker& marker) override;
  void draw_background(Handle, const litehtml::background_paint& background) override;
  void draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& box,
                    bool root) override;
  void set_clip(const litehtml::position& box, const litehtml::border_radiuses& radii, bool,
                bool) override;
  void del_clip() override;

  // Layout's steps or painting's, whichever this is.
  bool counting(long steps);

  std::unique_ptr<PangoContext, void (*)(void*)> text_;
  // Only inside draw().
  cairo_t* pen_ = nullptr;
  const std::atomic<bool>* cancelled_ = nullptr;
  double paintStarted_ = 0;
  long paintSteps_ = 0;
  long nextLook_ = 0;
  bool painting_ = true;
  // Clips that litehtml set after painting stopped, which were never made and are not to be undone.
  int clipsSkipped_ = 0;
};

}  // namespace rt
