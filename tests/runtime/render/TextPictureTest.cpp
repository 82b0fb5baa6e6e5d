#include "runtime/render/TextPicture.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Cairo would keep a font that Pango has let go, glyphs and all, until hundreds more had gone.
TEST(ReleaseHeldOverFonts, LetsCairoGoOfTheFontsThatPangoForgot) {
  static const cairo_user_data_key_t key{};
  PangoFontDescription* description = pango_font_description_from_string("M PLUS 2 37px");
  PangoFont* font = pango_font_map_load_font(pango_cairo_font_map_get_default(),
                                             sharedTextContext(), description);
  pango_font_description_free(description);
  bool gone = false;
  cairo_scaled_font_set_user_data(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)), &key,
                                  &gone, [](void* flag) { *static_cast<bool*>(flag) = true; });
  g_object_unref(font);
  forgetUnusedFonts();
  EXPECT_FALSE(gone);
  releaseHeldOverFonts();
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace rt
