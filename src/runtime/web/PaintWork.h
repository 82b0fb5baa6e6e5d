#pragma once

#include <litehtml/litehtml.h>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace rt {

// How far above and below where litehtml paints an element, from the top that it is given, the
// element and all that it holds paint, known once the page is laid out: litehtml walks every
// element in every band, and one that paints nothing in the band is not walked.
class Banded {
 public:
  void paintsBetween(int top, int bottom) { top_ = top, bottom_ = bottom; }
  // Anywhere in any band, as what is fixed to the view.
  void paintsAnywhere() {
    top_ = std::numeric_limits<int>::min(), bottom_ = std::numeric_limits<int>::max();
  }

 protected:
  bool outside(int y, const litehtml::position* clip) const {
    return clip && (static_cast<long>(y) + bottom_ <= clip->top() ||
                    static_cast<long>(y) + top_ >= clip->bottom());
  }

 private:
  int top_ = std::numeric_limits<int>::min();
  int bottom_ = std::numeric_limits<int>::max();
};

// What painting a band costs beyond one look at each element, which is known once the page is
// laid out. litehtml paints each box that holds positioned elements by walking its children, and
// the children of each that is not positioned, inside, once for each z-index among the positioned
// ones; Cairo works out every clip around a thing again each time that it draws one, which for a
// clip with rounded corners is a shape to cut out, where a plain box is cheap; and each background,
// picture and border fills its box, however many lie over one another.
//
// A band walks into nothing that paints nothing in it, so each of these costs is kept with the
// part of the page where it is paid, and what counts is the most that any one band pays: a long
// page of such boxes costs no band more than a short one. What is kept grows with what the page
// holds, whatever its height.
class PaintWork {
 public:
  // Of the view, whose bands are a view and a half high, in the page's own lengths.
  PaintWork(const litehtml::position& client, int pageHeight);

  // Sets what every element paints between, as it goes.
  void walk(litehtml::element& root);

  // The most that one band, wherever it lies, pays of each.
  struct Band {
    double zIndexSteps = 0;      // Children looked at, in the walks for each z-index.
    double clippedDrawings = 0;  // Elements, each times the rounded clips around it.
    double fillsOver = 0;        // How many times over the boxes that fill fill the band.
  };
  Band costliest() const;

 private:
  // What it and all that it holds paint, from the top of the page; nullopt for what may paint
  // anywhere.
  using Reach = std::optional<std::pair<long, long>>;

  // Paid in every band that meets the part of the page between top and bottom.
  struct Paid {
    long top, bottom;  // Or the least and the most of a long, for what may paint anywhere.
    double zIndexSteps, clippedDrawings;
  };
  struct Filled {
    long top, bottom;
    double wide;
  };

  // A box from the top of the page, in numbers that hold every sum of litehtml's lengths that a
  // walk makes, however far a page puts its boxes.
  struct Edges {
    long left, top, right, bottom;
  };

  Reach walk(litehtml::element& element, int roundedClips, double zIndexWalks, long x, long y);
  void pay(const Reach& where, double zIndexSteps, double clippedDrawings);
  void addFill(const Edges& box);

  int fontAround_ = 0;  // The largest font of the elements around the one walked.
  double width_;
  double bandHeight_;
  double lastTop_;  // Where the lowest band of the page begins.
  std::vector<Paid> paid_;
  std::vector<Filled> filled_;
};

}  // namespace rt
