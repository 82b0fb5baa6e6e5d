#pragma once

#include <litehtml/litehtml.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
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
class PaintWork {
 public:
  // Of the view, whose bands are a view and a half high, in the page's own lengths.
  PaintWork(const litehtml::position& client, int pageHeight)
      : width_(std::max(client.width, 1)),
        sliceHeight_(std::max(client.height / 2, 1)),
        slices_(static_cast<std::size_t>(std::max(pageHeight, 0) / sliceHeight_ + 1)) {}

  long zIndexSteps = 0;      // Children looked at, in the walks for each z-index.
  long clippedDrawings = 0;  // Elements, each times the rounded clips around it.

  // What the walk of an element found.
  struct Walked {
    long looked = 0;  // The children that a walk of it looks at.
    // What it and all that it holds paint, from the top of the page; nullopt for what may paint
    // anywhere.
    std::optional<std::pair<long, long>> paints;
  };

  // The children that a walk of the element looks at are its own, and those inside each that is
  // not positioned. litehtml paints it at (x, y) from the top of the page with its own position,
  // and what it holds from where it lies, but for the rows and cells of a table, which lie in the
  // table.
  Walked walk(litehtml::element& element, int roundedClips, int x = 0, int y = 0) {
    auto* tag = dynamic_cast<litehtml::html_tag*>(&element);
    litehtml::position box = element.get_position();
    box.x += x;
    box.y += y;
    litehtml::position filled = box;
    if (tag) {
      filled += Inside::padding(*tag);
      filled += Inside::borders(*tag);
      if (fills(*tag)) addFill(filled);
    }
    // Glyphs and a list item's marker may reach beyond their box, by less than twice the font.
    const long reach = 2L * std::max(element.get_font_size(), fontAround_) + 2;
    Walked walked{0, std::pair{filled.top() - reach, filled.bottom() + reach}};
    if (element.get_element_position() == litehtml::element_position_fixed) walked.paints.reset();

    const auto display = element.get_display();
    const bool rowsOrGroup = display == litehtml::display_table_row ||
                             display == litehtml::display_table_row_group ||
                             display == litehtml::display_table_header_group ||
                             display == litehtml::display_table_footer_group;
    const int inside = roundedClips + (tag && clipsRounded(*tag));
    const int fontAround =
        std::exchange(fontAround_, std::max(element.get_font_size(), fontAround_));
    for (int i = 0; i < static_cast<int>(element.get_children_count()); ++i) {
      const litehtml::element::ptr child = element.get_child(i);
      ++walked.looked;
      if (!child->is_white_space()) clippedDrawings += inside;
      // litehtml paints nothing of one that is not shown.
      if (!child->is_visible()) continue;
      const Walked below =
          rowsOrGroup ? walk(*child, inside, x, y) : walk(*child, inside, box.x, box.y);
      if (!child->is_positioned()) walked.looked += below.looked;
      if (!below.paints) {
        walked.paints.reset();
      } else if (walked.paints) {
        walked.paints->first = std::min(walked.paints->first, below.paints->first);
        walked.paints->second = std::max(walked.paints->second, below.paints->second);
      }
    }
    fontAround_ = fontAround;
    if (tag) {
      std::set<int> zIndexes;
      for (const auto& positioned : Inside::positioned(*tag))
        zIndexes.insert(positioned->get_zindex());
      zIndexSteps += static_cast<long>(zIndexes.size()) * walked.looked;
    }
    if (auto* banded = dynamic_cast<Banded*>(&element)) {
      // From the top that litehtml gives it, where the page's top lies at y.
      if (walked.paints && walked.paints->first - y > std::numeric_limits<int>::min() &&
          walked.paints->second - y < std::numeric_limits<int>::max()) {
        banded->paintsBetween(static_cast<int>(walked.paints->first - y),
                              static_cast<int>(walked.paints->second - y));
      } else {
        banded->paintsAnywhere();
      }
    }
    return walked;
  }

  // How many times over, at most, the boxes that fill fill a band.
  double fillsOver() const {
    double most = 0;
    for (std::size_t i = 0; i < slices_.size(); ++i) {
      double filled = 0;
      for (std::size_t j = i; j < std::min(i + BAND_SLICES, slices_.size()); ++j) {
        filled += slices_[j];
      }
      most = std::max(most, filled);
    }
    return most / (static_cast<double>(width_) * sliceHeight_ * BAND_SLICES);
  }

 private:
  static constexpr std::size_t BAND_SLICES = 3;  // Each half a view high.

  // What litehtml's elements keep to themselves.
  struct Inside : litehtml::html_tag {
    static const litehtml::elements_vector& positioned(const litehtml::html_tag& tag) {
      return tag.*(&Inside::m_positioned);
    }
    static const litehtml::css_borders& cssBorders(const litehtml::html_tag& tag) {
      return tag.*(&Inside::m_css_borders);
    }
    static const litehtml::margins& padding(const litehtml::element& element) {
      return element.*(&Inside::m_padding);
    }
    static const litehtml::margins& borders(const litehtml::element& element) {
      return element.*(&Inside::m_borders);
    }
  };

  static bool clipsRounded(const litehtml::html_tag& tag) {
    if (tag.get_overflow() <= litehtml::overflow_visible) return false;
    const litehtml::css_border_radius& radius = Inside::cssBorders(tag).radius;
    return std::ranges::any_of(
        std::array{&radius.top_left_x, &radius.top_left_y, &radius.top_right_x, &radius.top_right_y,
                   &radius.bottom_right_x, &radius.bottom_right_y, &radius.bottom_left_x,
                   &radius.bottom_left_y},
        [](const litehtml::css_length* length) { return length->val() > 0; });
  }

  // A background, a picture or a border.
  static bool fills(litehtml::html_tag& tag) {
    const litehtml::margins& borders = Inside::borders(tag);
    return tag.get_background(true) || std::string_view(tag.get_tagName()) == "img" ||
           borders.left > 0 || borders.right > 0 || borders.top > 0 || borders.bottom > 0;
  }

  // Of what is filled, only the part within the view's width is painted.
  void addFill(const litehtml::position& box) {
    const double wide = std::min(box.right(), width_) - std::max(box.left(), 0);
    if (wide <= 0 || box.height <= 0) return;
    const long top = std::max(box.top(), 0);
    const long bottom =
        std::min<long>(box.bottom(), static_cast<long>(slices_.size()) * sliceHeight_);
    for (long at = top; at < bottom;) {
      const long slice = at / sliceHeight_;
      const long end = std::min(bottom, (slice + 1) * sliceHeight_);
      slices_[slice] += wide * static_cast<double>(end - at);
      at = end;
    }
  }

  int fontAround_ = 0;  // The largest font of the elements around the one walked.
  int width_;
  int sliceHeight_;
  std::vector<double> slices_;  // What is filled in each half of a view, from the top.
};

}  // namespace rt
