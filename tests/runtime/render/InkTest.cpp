/*
 * Scans pictures drawn pixel by pixel with inkedParts and opaqueCore, and holds the rectangles
 * they return against the pixels themselves. A test fills a Pixels, passes its rows() with an
 * origin, then walks over the picture again. The rectangles are shifted by origin, so pixel (x, y)
 * is looked up at its middle, origin.x + x + 0.5, clear of any pixel edge.
 */
#include "runtime/render/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// A picture made pixel by pixel.
struct Pixels {
  Pixels(int width, int height) : width(width), height(height), values(1UL * width * height) {}

  Argb& at(int x, int y) { return values[1UL * y * width + x]; }
  // The row function reads through this, so the Pixels must outlive its use; a temporary does so
  // within its own statement.
  PixelRows rows() const {
    return {width, height, [this](int y) {
              return std::span<const Argb>(values).subspan(1UL * y * width, width);
            }};
  }

  int width;
  int height;
  std::vector<Argb> values;
};

TEST(InkTest, ListsEveryPaintedPixelOfAHollowPicture) {
  const Point origin{-70, 12};
  for (const double thickness : {1.0, 4.0, 13.0}) {
    Pixels ring(151, 133);
    for (int y = 0; y < ring.height; ++y) {
      for (int x = 0; x < ring.width; ++x) {
        const double distance = std::hypot(x - 75.3, y - 66.1);
        if (std::abs(distance - 58) < thickness / 2) ring.at(x, y) = 0xFFFFFFFF;
        // At thickness 4 the ring is white from 56 to 60, and faint pixels then cover half a pixel
        // either side of both edges. At thickness 1 they cover nearly all of it, 57 to 59, so
        // faint ink must be listed too.
        if (std::abs(std::abs(distance - 58) - thickness / 2) < 0.5) ring.at(x, y) = 0x10101010;
      }
    }
    const std::vector<Rect> parts = inkedParts(ring.rows(), origin);
    ASSERT_FALSE(parts.empty()) << thickness;
    double listed = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      listed += parts[i].width * parts[i].height;
      EXPECT_TRUE(Rect(origin.x, origin.y, ring.width, ring.height).contains(parts[i]));
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(parts[i].intersects(parts[j]));
    }
    // One box around the thinnest ring, about 118 pixels square, would take 0.69 of the picture
    // and fail here.
    EXPECT_LT(listed, 0.6 * ring.width * ring.height) << thickness;
    for (int y = 0; y < ring.height; ++y) {
      for (int x = 0; x < ring.width; ++x) {
        const Point pixel{origin.x + x + 0.5, origin.y + y + 0.5};
        if (ring.at(x, y) == 0) continue;
        ASSERT_TRUE(std::ranges::any_of(parts, [&](const Rect& r) { return r.contains(pixel); }))
            << x << "," << y << " at " << thickness;
      }
    }
  }
}

TEST(InkTest, ListsNothingForAPictureMostlyPainted) {
  Pixels full(100, 40);
  std::ranges::fill(full.values, 0x80000000);
  full.at(3, 3) = 0;
  // An empty list can mean too much ink as well as none.
  EXPECT_TRUE(inkedParts(full.rows(), {}).empty());
  EXPECT_TRUE(inkedParts(Pixels(20, 20).rows(), {}).empty());
}

TEST(InkTest, FindsTheOpaquePanelInsideAFrame) {
  Pixels frame(120, 90);
  std::ranges::fill(frame.values, 0xFF102030);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // Rounded corners and a seam of glass down one side.
      const bool corner = std::min(x, frame.width - 1 - x) + std::min(y, frame.height - 1 - y) < 12;
      if (corner || (x == 100 && y > 20)) frame.at(x, y) = 0x80402010;
    }
  }
  const Point origin{5, -3};
  const Rect core = opaqueCore(frame.rows(), origin);
  ASSERT_FALSE(core.empty());
  EXPECT_TRUE(core.contains(Point{origin.x + 60, origin.y + 45}));
  // Columns 12 to 99 are opaque at full height: 7920 pixels, where 5400 would do.
  EXPECT_GT(core.width * core.height, 0.5 * frame.width * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (core.contains(Point{origin.x + x + 0.5, origin.y + y + 0.5})) {
        ASSERT_EQ(frame.at(x, y), 0xFF102030u) << x << "," << y;
      }
    }
  }

  // One pixel just short of full alpha in the middle leaves no core at all, though columns 12 to
  // 59 are still opaque.
  frame.at(60, 45) = 0xFE102030;
  EXPECT_TRUE(opaqueCore(frame.rows(), origin).empty());
  EXPECT_TRUE(opaqueCore(Pixels(50, 200).rows(), origin).empty());
}

}  // namespace
}  // namespace rt
