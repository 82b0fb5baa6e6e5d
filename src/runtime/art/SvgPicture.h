#pragma once

#include <bitset>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/art/Fragment.h"
#include "runtime/render/Picture.h"

namespace rt {

// A shape of a clip, drawn by librsvg. It is measured only when somebody asks.
class SvgPicture final : public Picture {
 public:
  explicit SvgPicture(Fragment fragment);

  Rect bounds() const override;
  Rect ink() const override;
  bool covers(Point point) const override;
  void paint(Surface& surface, const Matrix& matrix) const override;
  void paintSilhouette(Surface& surface, const Matrix& matrix) const override;
  Painting painting(const Matrix& matrix, int width, int height, bool silhouette) const override;
  Measuring inkMeasuring() const override;
  void learnInk(const Rect& ink) const override;

 private:
  static constexpr int TILE_SIZE = 128;
  using Tile = std::bitset<TILE_SIZE * TILE_SIZE>;

  // A filled rectangle or circle. Most hit areas and backdrops are one, and need no drawing to be
  // measured or hit.
  struct Slab {
    Rect rect;
    double radius;

    bool contains(Point point) const;
  };

  std::optional<Slab> slabOf(const Element& element) const;
  // How far the filters paint past what librsvg measures.
  double reach() const;
  const Tile& silhouetteTile(int column, int row) const;

  Fragment fragment_;
  std::vector<Slab> slabs_;
  bool onlySlabs_ = false;
  mutable std::optional<Rect> bounds_;
  mutable std::optional<Rect> ink_;
  mutable std::map<std::pair<int, int>, Tile> tiles_;
};

// A library bitmap. The game keeps these for ever, so it holds only the name of its art and goes
// back to the library to draw.
class SymbolPicture final : public Picture {
 public:
  explicit SymbolPicture(const Element& symbol);

  Rect bounds() const override { return area_; }
  void paint(Surface& surface, const Matrix& matrix) const override;
  Painting painting(const Matrix& matrix, int width, int height, bool silhouette) const override;

 private:
  // The symbol's content, placed in its declared area.
  Fragment content() const;
  static void wipeBeyondArea(Surface& surface, const Matrix& matrix, const Rect& area);

  std::string path_;
  std::string id_;
  Rect area_;
};

}  // namespace rt
