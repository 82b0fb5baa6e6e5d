/*
 * Tests the measurements of the display tree: bounds, size and rotation, hit areas and text. Each
 * test writes a little SVG and compares what is built from it with numbers that can be worked out
 * by hand.
 */
#include "runtime/display/ArtTest.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"

namespace rt {
namespace {

using GeometryTest = ArtTest;

TEST_F(GeometryTest, BoundsAreThoseOfTheGeometryAlone) {
  // Strokes and glow parts add nothing to the bounds, but transparent and undisplayed shapes
  // count. In the turned case 10x20 is doubled to 20x40, lies on its side from x -40 to 0, and
  // moves by 5 to begin at -35. Declared bounds replace the measured ones, and a clip path cuts
  // them down.
  const std::pair<const char*, Rect> cases[]{
      {R"(<rect width="100" height="100" stroke="#000" stroke-width="9"/>)", {0, 0, 100, 100}},
      {R"(<path d="M-50-50h100v100h-100z" opacity="0"/><circle r="300" data-glow=""/>)",
       {-50, -50, 100, 100}},
      {R"(<circle r="40" stroke="#fff"/><g data-glow=""><circle data-name="a" r="99"/></g>)",
       {-40, -40, 80, 80}},
      {R"(<rect data-name="a" width="10" height="20" display="none"/>)", {0, 0, 10, 20}},
      {R"svg(<rect data-name="a" width="10" height="20" transform="translate(5) rotate(90) scale(2)"/>)svg",
       {-35, 0, 40, 20}},
      {R"(<g data-bounds="1 2 3 4"><circle r="50"/></g>)", {1, 2, 3, 4}},
      {R"(<symbol id="Clear" viewBox="-20 -15 40 30"/><use href="#Clear" x="-20" y="-15"/>)",
       {-20, -15, 40, 30}},
      {R"svg(<clipPath id="c"><circle r="10"/></clipPath><path d="M-90-90H90V90H-90z" clip-path="url(#c)"/>)svg",
       {-10, -10, 20, 20}},
  };
  for (const auto& [art, bounds] : cases) EXPECT_EQ(show(art).localBounds(), bounds) << art;
}

TEST_F(GeometryTest, SizeSetsScaleAndRotationReadsBackNormalised) {
  MovieClip& clip = show(R"svg(<rect data-name="a" width="40" height="10" transform="rotate(216)"/>
                               <rect data-name="b" width="40" height="10" transform="scale(-1 1)"/>)svg");
  // Angles are read back within half a turn either way: 216 - 360 = -144.
  EXPECT_EQ(clip.child("a").rotation(), -144);
  MovieClip& mirrored = clip.child("b");
  // A mirrored clip must read as negative scale, not as a rotation of 180.
  EXPECT_EQ(mirrored.rotation(), 0);
  mirrored.setWidth(100);
  // The new width of 100 over 40 gives 2.5, and the mirroring keeps its sign.
  EXPECT_EQ(mirrored.scaleX(), -2.5);
  mirrored.setPosition({0.1, 0.7});
  clip.setRotation(450);
  EXPECT_EQ(mirrored.width(), 100);
  // The parent's 450 degrees amount to a quarter turn, so the width of 100 becomes the height on
  // the stage.
  EXPECT_EQ(mirrored.stageBounds().height, 100);
}

TEST_F(GeometryTest, ATransparentBitmapHasItsDeclaredSizeAndIsHitAllOver) {
  write("clear.svg", R"(<symbol id="Clear" width="60" height="30" viewBox="0 0 2 1"/>)");
  const Bitmap& bitmap = stage->addChild(make<Bitmap>(BitmapData::fromLibrary("Clear")));
  EXPECT_EQ(bitmap.stageBounds(), (Rect{0, 0, 60, 30}));
  EXPECT_TRUE(bitmap.hitTestShape({59.5, 29.5}));
  // The right edge no longer belongs to the bitmap: x runs from 0 up to, but not including, 60.
  EXPECT_FALSE(bitmap.hitTestShape({60, 10}));
}

TEST_F(GeometryTest, TextIsMeasuredWrappedAndStyled) {
  auto& field = show(R"(<text data-name="t" x="100" y="50" font-size="20" text-anchor="middle"
                              data-width="70">ひみつの箱</text>)")
                    .child<TextField>("t");
  // The text is anchored by its middle, so the field begins half its width to the left: 100 - 70 /
  // 2 = 65.
  EXPECT_EQ(field.x(), 65);
  EXPECT_NEAR(field.y() + field.baseline(), 50, 1e-6);
  // Five full-width characters at size 20 make 100, wider than the field, because wrapping is
  // still off.
  EXPECT_NEAR(field.textWidth(), 100, 0.5);
  // Tag names match in either case, entities are decoded, and a break becomes a newline.
  field.setHtmlText(R"(星<FONT size="40" color="#ff0000">&lt;月</font><br>夜)");
  EXPECT_EQ(field.text(), "星<月\n夜");
  EXPECT_GT(field.textWidth(), 70);
  field.setText("ひみつの箱をあける");
  field.setWordWrap(true);
  // Three characters of size 20 fit into 70, so nine need three lines.
  EXPECT_EQ(field.numLines(), 3);
  EXPECT_EQ(field.width(), 70);
}

}  // namespace
}  // namespace rt
