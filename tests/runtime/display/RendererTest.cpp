/*
 * Draws art into a pixel buffer and checks three things: the colours, the rectangles reported as
 * changed, and the memory held by cached rasters. Many tests draw the same stage twice, once on a
 * screen that has followed the changes frame by frame and once on a new one, and ask for equal
 * pixels. That works because a screen keeps its renderer and its pixels between draws, so a region
 * wrongly left alone stays stale and shows up. Live drawings get several frames before they are
 * compared, while settled ones are compared at once.
 */
#include "runtime/render/Renderer.h"

#include <fmt/format.h>

#include <cstdlib>
#include <random>

#include "runtime/display/ArtTest.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Picture.h"
#include "runtime/render/Surface.h"

namespace rt {
namespace {

constexpr int SIDE = 200;
// Also what the renderer leaves where the stage has no art, as the cases below expect of points
// outside a mask.
constexpr Argb BLACK = 0xFF000000;
constexpr Argb RED = 0xFFFF0000;
constexpr Argb BLUE = 0xFF0000FF;

struct Screen {
  std::vector<Rect> draw(const Stage& stage, double scale = 1,
                         Renderer::Quality quality = Renderer::Quality::Settled) {
    // The last number of the target is the length of a row in bytes, at four bytes a pixel. The
    // rectangles that come back are in pixels of the buffer, after scaling.
    return renderer.render(stage, {pixels.data(), SIDE, SIDE, SIDE * 4},
                           {Matrix::scaling(scale, scale)}, quality);
  }
  Argb at(int x, int y) const { return pixels[y * SIDE + x]; }

  Renderer renderer;
  // Starts as zeros, so a pixel that was never written reads 0 and differs from BLACK, whose alpha
  // is full.
  std::vector<Argb> pixels = std::vector<Argb>(SIDE * SIDE);
};

class RendererTest : public ArtTest {
 protected:
  Screen screen;
};

TEST_F(RendererTest, DrawsEachFeatureOfTheTree) {
  const std::string red = R"(<rect data-name="red" width="100" height="100" fill="#f00"/>)";
  // In the first case blue covers red inside the group before the group is halved, so 20,20 is
  // half blue with no red in it, and 80,80 is half red. The circles of radius 60 hold 20,20, about
  // 28 from the corner, but not 80,80, about 113 away. The circle of radius 500 would reach both
  // points, but its symbol is clipped to a box of 40, so 80,80 keeps the black square. The last
  // rect belongs to frame 2 and is absent in frame 1.
  const struct {
    std::string art;
    Argb at20;
    Argb at80;
  } cases[]{
      // A faded group hides its own lower layers.
      {R"(<g opacity=".5">)" + red + R"(<rect width="50" height="50" fill="#00f"/></g>)",
       0xFF000080, 0xFF800000},
      {R"(<g data-mask="m">)" + red +
           R"(</g><circle data-name="m" r="60" opacity="0" display="none"/>)",
       RED, BLACK},
      {R"svg(<clipPath id="c"><circle r="60"/></clipPath><g clip-path="url(#c)">)svg" + red +
           "</g>",
       RED, BLACK},
      {R"svg(<g fill="url(kit.svg#blue)"><use data-name="a" href="kit.svg#tile" x="50" y="50"/></g>)svg",
       BLACK, BLUE},
      {R"(<rect width="100" height="100"/><use href="kit.svg#Cut"/>)", RED, BLACK},
      {R"(<g data-frames="2">)" + red + R"(<rect data-show="2" width="99" height="99"/></g>)", RED,
       RED},
  };
  // The fourth and fifth cases refer to this file, so it is written before the first art is shown.
  // The tile has no fill of its own and takes the one of the group around its use.
  write("kit.svg", R"(<linearGradient id="blue"><stop stop-color="#00f"/></linearGradient>
                      <path id="tile" d="M0 0H50V50H0z"/>
                      <symbol id="Cut" viewBox="-9 -9 40 40"><circle r="500" fill="#f00"/></symbol>)");
  for (const auto& [art, at20, at80] : cases) {
    show(art);
    screen.draw(*stage);
    EXPECT_EQ(screen.at(20, 20), at20) << art;
    EXPECT_EQ(screen.at(80, 80), at80) << art;
  }
}

TEST_F(RendererTest, TintsStrokesAndSnapshots) {
  MovieClip& clip = show(R"(<rect data-name="red" width="50" height="50" fill="#f00"/>)");
  // Red becomes 255 * 0.2 = 51 and green 0 + 51, both 0x33, which gives the 0xFF333300 expected
  // below.
  clip.child("red").setColorTransform({.redMultiplier = 0.2, .greenOffset = 51});
  clip.graphics().lineStyle(10, 0x0000FF);
  clip.graphics().moveTo({0, 80});
  clip.graphics().lineTo({80, 80});
  // At scale 0.5 pixel 10,10 shows the art at 20,20, and pixel 40,40 the art from 80 to 82. That
  // lies just past the end of the line, so it is blue thanks to the line's cap.
  const auto pixels = BitmapData::drawn(clip, 50, 50, Matrix::scaling(0.5, 0.5))->pixels();
  EXPECT_EQ(pixels[10 * 50 + 10], 0xFF333300);
  EXPECT_EQ(pixels[40 * 50 + 40], BLUE);
  // Row 10, column 40 has no art. A snapshot has no black ground, so the pixel stays fully
  // transparent.
  EXPECT_EQ(pixels[10 * 50 + 40], 0u);
}

TEST_F(RendererTest, RedrawsOnlyWhatChangedAndFreesWhatIsGone) {
  MovieClip& clip = show(R"(<rect width="200" height="200" fill="#00f"/>
                            <rect data-name="a" width="10" height="10" fill="#f00"/>)");
  // The count is shared by all renderers, so the test compares with what was there before rather
  // than with zero.
  const std::size_t cachedBefore = Renderer::cachedBytes();
  screen.draw(*stage);
  EXPECT_THAT(screen.draw(*stage), testing::IsEmpty());
  // The square lands on whole pixels: 4.2 is drawn at 4. The changed area joins the old place, 0
  // to 10, and the new one, 4 to 14, hence a width of 14.
  clip.child("a").setPosition({4.2, 0});
  EXPECT_THAT(screen.draw(*stage), testing::ElementsAre(Rect{0, 0, 14, 10}));
  EXPECT_GT(Renderer::cachedBytes(), cachedBefore);
  stage->removeAllChildren();
  // No frame is drawn in between: the memory goes with the pictures, not with the next drawing.
  EXPECT_EQ(Renderer::cachedBytes(), cachedBefore);
}

// A hollow picture is laid down only where it has paint, and an opaque panel inside a frame hides
// what lies beneath it.
TEST_F(RendererTest, FadesRingsOnAFramedPanel) {
  // The ring's stroke runs from radius 56 to 64, so its box starts at 100 - 64 = 36 and is 128
  // wide. The halo's runs from 85 to 87, so its box starts at 13 and is 174 wide. These are the
  // rectangles expected below.
  MovieClip& clip = show(R"svg(
    <rect width="200" height="200" fill="#00f"/>
    <rect data-name="frame" x="10" y="10" width="180" height="180" rx="20" fill="#123"/>
    <circle data-name="ring" cx="100" cy="100" r="60" fill="none" stroke="#fff" stroke-width="8"
            opacity=".5"/>
    <circle data-name="halo" cx="100" cy="100" r="86" fill="none" stroke="#fff" stroke-width="2"
            opacity=".5"/>)svg");
  screen.draw(*stage);
  const auto expectStrokes = [&](double alpha, std::initializer_list<std::pair<int, int>> points) {
    // White over the frame's green of 0x22: at alpha 0.5 that is 34 + 221 * 0.5 = 144.5, rounded
    // to 145. The check allows one level either way.
    const auto green = std::lround(0x22 + (0xFF - 0x22) * alpha);
    for (const auto& [x, y] : points) {
      EXPECT_NEAR(screen.at(x, y) >> 8 & 0xFF, green, 1) << x << "," << y << " at " << alpha;
    }
  };
  const auto expectRings = [&](double ringAlpha, double haloAlpha) {
    expectStrokes(ringAlpha, {{100, 40}, {40, 100}, {160, 100}, {100, 160}});
    // Pixels 14 and 185 both span radius 85 to 86 from the centre at 100, so the thin stroke
    // covers them almost entirely.
    expectStrokes(haloAlpha, {{100, 14}, {14, 100}, {185, 100}, {100, 185}});
    EXPECT_EQ(screen.at(100, 100), 0xFF112233);
    EXPECT_EQ(screen.at(70, 70), 0xFF112233);
    // Lies about 81 from the centre, between ring and halo, so the frame shows. The point 14,14 is
    // about 22 from the centre of the frame's rounded corner, whose radius is 20, so the blue
    // below shows there.
    EXPECT_EQ(screen.at(42, 42), 0xFF112233);
    EXPECT_EQ(screen.at(14, 14), BLUE);
  };
  expectRings(0.5, 0.5);
  // The alpha the halo still has while just the ring has changed.
  double before = 0.5;
  for (const double alpha : {0.25, 1.0, 0.75}) {
    clip.child("ring").setAlpha(alpha);
    EXPECT_THAT(screen.draw(*stage), testing::ElementsAre(Rect{36, 36, 128, 128}));
    expectRings(alpha, before);
    // The frame's corners lie beneath the halo.
    clip.child("halo").setAlpha(alpha);
    EXPECT_THAT(screen.draw(*stage), testing::ElementsAre(Rect{13, 13, 174, 174}));
    expectRings(alpha, alpha);
    before = alpha;
  }
  // Six partial redraws must leave the same pixels as one full drawing.
  Screen fresh;
  fresh.draw(*stage);
  EXPECT_TRUE(screen.pixels == fresh.pixels);
}

TEST_F(RendererTest, AfterAnyChangesTheScreenComesToEqualAFreshDrawing) {
  MovieClip& clip = show(R"svg(
    <rect x="-50" y="-50" width="400" height="400" fill="#123"/>
    <rect data-name="a" width="70" height="50" fill="#f80"/>
    <g data-name="b"><rect width="60" height="60" fill="#0a8"/>
      <rect data-name="c" width="30" height="30" fill="#fff" fill-opacity=".6"/></g>
    <rect data-name="d" data-mask="e" width="90" height="90" fill="#c3f"/>
    <rect data-name="e" width="50" height="40"/>)svg");
  // The mask e is among the parts, so moving or hiding it has to redraw d as well. The name "b.c"
  // is a path to the child c of b.
  const std::vector<std::string> names{"a", "b", "b.c", "d", "e"};
  // A fixed seed, and a remainder instead of a library distribution, give the same changes on
  // every platform, so the step number in a failure can be reproduced.
  std::mt19937 random(7);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  for (int step = 0; step < 300; ++step) {
    MovieClip& part = clip.child(names[below(5)]);
    switch (below(7)) {
      // Values in braces are evaluated from left to right, so x takes the first random number and
      // y the second; as plain function arguments their order would be open.
      case 0: part.setPosition({below(1200) / 10.0, below(1200) / 10.0}); break;
      case 1: part.setRotation(below(4) * 90); break;
      case 2: part.setScale(0.5 + below(3) * 0.5); break;
      case 3: part.setAlpha(below(2) ? 1 : 0.5); break;
      case 4: part.setVisible(below(4) != 0); break;
      // The product with 1.0 makes a double; an int variable in braces would be a narrowing
      // conversion and not compile.
      case 5: part.setColorTransform({.blueMultiplier = below(2) * 1.0}); break;
      default: part.raiseToTop();
    }
    // Live quality may need some frames to reach its final look, so four are drawn before the
    // comparison with a settled drawing.
    for (int frame = 0; frame < 4; ++frame) screen.draw(*stage, 1.3, Renderer::Quality::Live);
    Screen fresh;
    fresh.draw(*stage, 1.3);
    ASSERT_TRUE(screen.pixels == fresh.pixels) << "after change " << step;
  }
}

// A frame in which nothing has changed is not walked, so every kind of change must be counted.
TEST_F(RendererTest, SeesEveryKindOfChangeAfterStillFrames) {
  const auto bitmap = BitmapData::fromPixels(1, 1, {BLUE});
  // The rect that comes with frame 2 is black on a black ground, so that change shows in the
  // reported rectangles and not in the pixels. A new way to alter how an object looks needs a row
  // here.
  const struct {
    const char* change;
    std::function<void(MovieClip&)> apply;
  } cases[]{
      {"x", [](MovieClip& clip) { clip.child("a").setX(30); }},
      {"y", [](MovieClip& clip) { clip.child("a").setY(30); }},
      {"scale", [](MovieClip& clip) { clip.child("a").setScaleX(2); }},
      {"width", [](MovieClip& clip) { clip.child("a").setWidth(60); }},
      {"rotation", [](MovieClip& clip) { clip.child("a").setRotation(45); }},
      {"pose", [](MovieClip& clip) { clip.child("a").setPose({.x = 5, .y = 9}); }},
      {"alpha", [](MovieClip& clip) { clip.child("a").setAlpha(0.5); }},
      {"visible", [](MovieClip& clip) { clip.child("a").hide(); }},
      {"tint", [](MovieClip& clip) { clip.child("a").setColorTransform({.redMultiplier = 0}); }},
      {"mask", [](MovieClip& clip) { clip.child("a").setMask(&clip.child("m")); }},
      {"order", [](MovieClip& clip) { clip.child("a").raiseToTop(); }},
      {"removed", [](MovieClip& clip) { clip.child("a").removeFromParent(); }},
      {"added", [&bitmap](MovieClip& clip) { clip.addChild(make<Bitmap>(bitmap)).setScale(8); }},
      {"frame", [](MovieClip& clip) { clip.child("f").gotoAndStop(2); }},
      {"drawing",
       [](MovieClip& clip) {
         clip.graphics().beginFill(0xFFFFFF);
         clip.graphics().drawRect({150, 150, 20, 20});
       }},
      {"text", [](MovieClip& clip) { clip.child<TextField>("t").setText("二"); }},
      {"bitmap", [&bitmap](MovieClip& clip) { clip.child<Bitmap>("p").setBitmapData(bitmap); }},
  };
  for (const auto& [change, apply] : cases) {
    MovieClip& clip = show(R"svg(
      <rect data-name="a" width="40" height="40" fill="#f00"/>
      <rect data-name="m" x="10" y="10" width="10" height="10"/>
      <g data-name="f" data-frames="2"><rect data-show="2" x="100" width="20" height="20"/></g>
      <text data-name="t" y="190" font-size="20" fill="#fff">一</text>)svg");
    // Has no bitmap data until the "bitmap" case sets it. The scale of 10 then turns its single
    // pixel into a visible square.
    Bitmap& empty = clip.addChild(make<Bitmap>());
    empty.setName("p");
    empty.setPosition({180, 0});
    empty.setScale(10);
    Screen skipping;
    for (int frame = 0; frame < 4; ++frame) skipping.draw(*stage, 1, Renderer::Quality::Live);
    // Makes sure the picture has come to rest; otherwise a late touch-up could pass for the change
    // applied next.
    ASSERT_THAT(skipping.draw(*stage, 1, Renderer::Quality::Live), testing::IsEmpty()) << change;
    apply(clip);
    EXPECT_THAT(skipping.draw(*stage, 1, Renderer::Quality::Live), testing::Not(testing::IsEmpty()))
        << change;
    // The first frame after the change need not be final, so the picture gets time to settle
    // before it is compared.
    for (int frame = 0; frame < 4; ++frame) skipping.draw(*stage, 1, Renderer::Quality::Live);
    Screen fresh;
    fresh.draw(*stage);
    EXPECT_TRUE(skipping.pixels == fresh.pixels) << change;
  }
}

// Rasters that stay in sight through still frames are kept, however long those last.
TEST_F(RendererTest, KeepsWhatStillFramesShow) {
  show(R"(<rect width="50" height="50" fill="#f00"/>)");
  screen.draw(*stage);
  const std::size_t cached = Renderer::cachedBytes();
  for (int frame = 0; frame < 1000; ++frame) screen.draw(*stage);
  // Equality catches both losses: a raster dropped as unused, and memory that grows from frame to
  // frame.
  EXPECT_EQ(Renderer::cachedBytes(), cached);
  EXPECT_EQ(screen.at(20, 20), RED);
}

// A change that is not counted would freeze the screen. A verifying renderer walks still frames as
// well, and says so.
TEST_F(RendererTest, AVerifyingRendererFindsAChangeThatWasNotCounted) {
  // Hands out whatever picture the public field holds. Assigning that field tells the stage
  // nothing, which is the kind of change the verifying renderer has to find.
  class Uncounted final : public DisplayObject {
   public:
    std::shared_ptr<const Picture> picture() const override { return shown; }
    std::shared_ptr<const Picture> shown;
  };
  auto& uncounted = stage->addChild(make<Uncounted>());
  uncounted.setScale(50);
  // Set before the first drawing, so the still frames that follow are honest ones. The scale of 50
  // makes the single pixel large enough to see.
  uncounted.shown = BitmapData::fromPixels(1, 1, {RED})->picture();
  Screen verifying{.renderer = Renderer(Renderer::StillFrames::Verified)};
  for (int frame = 0; frame < 4; ++frame) verifying.draw(*stage);
  EXPECT_THAT(verifying.draw(*stage), testing::IsEmpty());
  uncounted.shown = BitmapData::fromPixels(1, 1, {BLUE})->picture();
  EXPECT_THROW(verifying.draw(*stage), std::logic_error);
}

// Once something has been out of sight long enough, the fonts that no text holds are let go.
TEST_F(RendererTest, TextLooksTheSameOnceUnusedFontsAreLetGo) {
  MovieClip& clip = show(R"(<text data-name="a" y="40" font-size="30" fill="#fff">箱</text>
                            <text data-name="b" y="90" font-size="17" fill="#fff">ひみつ</text>)");
  screen.draw(*stage);
  // A copy, because the 500 frames below go on writing into the screen's own buffer.
  const std::vector<Argb> before = screen.pixels;
  TextField& field = clip.child<TextField>("b");
  // Only b is hidden; a stays in sight with its own font size. When b returns, the text must come
  // out the same to the last pixel.
  field.setVisible(false);
  for (int frame = 0; frame < 500; ++frame) screen.draw(*stage);
  field.setVisible(true);
  Screen fresh;
  fresh.draw(*stage);
  EXPECT_TRUE(fresh.pixels == before);
}

// Pictures missing from the cache are drawn on other threads; every frame, and what it says has
// changed, must be as if one thread had drawn them in turn.
TEST_F(RendererTest, DrawingAsideComesOutAsDrawingInTurn) {
  write("kit.svg", R"svg(<radialGradient id="glow"><stop stop-color="#ff0"/>
                           <stop offset="1" stop-color="#06c"/></radialGradient>
                         <g id="tile"><rect width="40" height="40" fill="url(#glow)"/>
                           <path d="M5 5L35 20L5 35Z" fill="#c22" stroke="#fff" stroke-width="3"/></g>
                         <symbol id="Pic" viewBox="0 0 10 10"><circle cx="5" cy="5" r="9" fill="#3c6"/></symbol>)svg");
  std::string art =
      R"svg(<rect x="-10" y="-10" width="220" height="220" fill="url(kit.svg#glow)"/>)svg";
  for (int i = 0; i < 6; ++i) {
    // Three columns and two rows, 60 apart: tile 4 goes to 30 + 1 * 60, 30 + 1 * 60 and is turned
    // by 360 degrees.
    art += fmt::format(
        R"svg(<use data-name="t{}" href="kit.svg#tile" transform="translate({} {}) rotate({})"/>)svg",
        i, 30 + i % 3 * 60, 30 + i / 3 * 60, i * 90);
  }
  art += R"svg(<g data-name="m" data-mask="k"><use href="kit.svg#tile" transform="scale(2)"/></g>
            <circle data-name="k" cx="40" cy="40" r="30"/>
            <use data-name="p" href="kit.svg#Pic" x="120" y="120" width="50" height="50"/>
            <text data-name="w" x="10" y="190" font-size="16" fill="#fff">ひみつ</text>)svg";
  MovieClip& aside = show(art);
  library.emplace(std::vector{folder});  // So that the second clip has pictures of its own.
  const Ref<Stage> other = make<Stage>(200, 200);
  MovieClip& inTurn = other->addChild(makeClip("Clip"));

  Screen drawnInTurn;
  // Steps without a change are part of the test: they let live drawings settle and include still
  // frames.
  for (int step = 0; step < 9; ++step) {
    for (MovieClip* clip : {&aside, &inTurn}) {
      if (step == 2) clip->child("t1").setColorTransform({.greenMultiplier = 0.5});
      if (step == 3) clip->child("t4").setScale(1.5);
      if (step == 5) clip->child("m").setRotation(30);
      if (step == 6) clip->child("p").setPosition({100.5, 90});
    }
    // The switch holds for all renderers, so it is turned back on before the other screen draws.
    // That also keeps a failed assertion below from leaving it off for later tests.
    Renderer::allowDrawingAside(false);
    const std::vector<Rect> changed = drawnInTurn.draw(*other, 1.7, Renderer::Quality::Live);
    Renderer::allowDrawingAside(true);
    // The reported rectangles must match as well as the pixels, in the same order.
    EXPECT_EQ(screen.draw(*stage, 1.7, Renderer::Quality::Live), changed) << "frame " << step;
    ASSERT_TRUE(screen.pixels == drawnInTurn.pixels) << "frame " << step;
  }
}

// A picture as large as a box is drawn in bands of rows, on several threads or, in turn, one after
// the other: both come out the same, and as the picture drawn whole but for a level here and there.
TEST_F(RendererTest, DrawsALargePictureInBandsWithoutSeams) {
  constexpr int WIDTH = 600;
  constexpr int HEIGHT = 900;
  const MovieClip& clip = show(R"svg(<g>
      <linearGradient id="sky" x2=".3" y2="1"><stop stop-color="#fd8"/>
        <stop offset="1" stop-color="#236"/></linearGradient>
      <radialGradient id="sun"><stop stop-color="#fff"/>
        <stop offset="1" stop-color="#f80" stop-opacity=".2"/></radialGradient>
      <rect width="600" height="900" fill="url(#sky)"/>
      <circle cx="300" cy="450" r="280" fill="url(#sun)" stroke="#123" stroke-width="7"/>
      <path d="M20 880L300 30L580 880Z" fill="none" stroke="#fff" stroke-width="3"/>
      <text x="40" y="320" font-size="90" fill="#fff">ひみつの箱</text></g>)svg");
  // The nameless group must become one picture; split into several, none might be large enough to
  // be drawn in bands.
  ASSERT_EQ(clip.children().size(), 1U);
  const std::shared_ptr<const Picture> picture = clip.children().front()->picture();
  ASSERT_TRUE(picture);
  Surface whole(WIDTH, HEIGHT);
  // Paints everything in one pass, without a renderer, as the measure for the drawings in bands.
  picture->paint(whole, {});

  const auto drawn = [&](bool aside) {
    Renderer::allowDrawingAside(aside);
    // Starting with 1UL makes the whole product unsigned long before it becomes the vector's size.
    std::vector<Argb> pixels(1UL * WIDTH * HEIGHT);
    Renderer().render(*stage, {pixels.data(), WIDTH, HEIGHT, WIDTH * 4}, {},
                      Renderer::Quality::Settled);
    Renderer::allowDrawingAside(true);
    return pixels;
  };
  const std::vector<Argb> inBands = drawn(true);
  // With or without threads the bands must match exactly; the tolerance below applies just to the
  // comparison with the picture painted whole.
  ASSERT_TRUE(inBands == drawn(false));
  int apart = 0;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const Argb band = inBands[y * WIDTH + x];
      const Argb one = whole.row(y)[x];
      for (const int shift : {0, 8, 16, 24}) {
        // The channels are cast to int before subtracting, since unsigned values would wrap: 0x7F
        // - 0x80 must give -1, not a huge number.
        ASSERT_LE(std::abs(static_cast<int>(band >> shift & 0xFF) -
                           static_cast<int>(one >> shift & 0xFF)),
                  2)
            << x << ", " << y;
      }
      apart += band == one ? 0 : 1;
    }
  }
  // Fewer than 108,000 of the 540,000 pixels may differ at all, so a slight shift over the whole
  // picture fails even though each channel is within 2.
  EXPECT_LT(apart, WIDTH * HEIGHT / 5);
}

// What cannot be measured or drawn on another thread is done on the game's, which reports what
// went wrong, rather than tried there again and again.
TEST_F(RendererTest, WhatFailsAsideIsDoneInTurn) {
  // A red square that other threads cannot handle.
  struct Stubborn final : Picture {
    Stubborn() {
      square.beginFill(0xFF0000);
      square.drawRect({10, 10, 50, 50});
    }
    Rect bounds() const override { return square.picture()->bounds(); }
    // The ordinary way to paint works, and it is what the renderer must fall back on.
    void paint(Surface& surface, const Matrix& matrix) const override {
      square.picture()->paint(surface, matrix);
    }
    Painting painting(const Matrix& /*matrix*/, int /*width*/, int /*height*/,
                      bool /*silhouette*/) const override {
      // Returning false says that this band could not be painted; the empty optional below says
      // the same of measuring.
      return [](Surface& /*surface*/, int /*top*/) { return false; };
    }
    Measuring inkMeasuring() const override {
      return [] { return std::optional<Rect>(); };
    }

    Graphics square;
  };
  const Ref<Stage> other = make<Stage>(SIDE, SIDE);
  // The squares span x 10 to 60, 50 to 100 and 90 to 140. So 30,30 lies in the first alone and
  // 110,30 in the third alone, while 110,70 is below them all.
  for (int i = 0; i < 3; ++i) {
    other->addChild(make<Shape>(std::make_shared<Stubborn>())).setPosition({40.0 * i, 0});
  }
  screen.draw(*other);
  EXPECT_EQ(screen.at(30, 30), RED);
  EXPECT_EQ(screen.at(110, 30), RED);
  EXPECT_EQ(screen.at(110, 70), BLACK);
}

}  // namespace
}  // namespace rt
