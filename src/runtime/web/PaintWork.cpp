#include "runtime/web/PaintWork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "runtime/web/ListItem.h"

namespace rt {
namespace {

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

bool clipsRounded(const litehtml::html_tag& tag) {
  if (tag.get_overflow() <= litehtml::overflow_visible) return false;
  const litehtml::css_border_radius& radius = Inside::cssBorders(tag).radius;
  return std::ranges::any_of(
      std::array{&radius.top_left_x, &radius.top_left_y, &radius.top_right_x, &radius.top_right_y,
                 &radius.bottom_right_x, &radius.bottom_right_y, &radius.bottom_left_x,
                 &radius.bottom_left_y},
      [](const litehtml::css_length* length) { return length->val() > 0; });
}

// A background, a picture or a border.
bool fills(litehtml::html_tag& tag) {
  const litehtml::margins& borders = Inside::borders(tag);
  return tag.get_background(true) || std::string_view(tag.get_tagName()) == "img" ||
         borders.left > 0 || borders.right > 0 || borders.top > 0 || borders.bottom > 0;
}

int clamped(long length) {
  return static_cast<int>(
      std::clamp<long>(length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr long ANYWHERE_TOP = std::numeric_limits<long>::min();
constexpr long ANYWHERE_BOTTOM = std::numeric_limits<long>::max();

}  // namespace

PaintWork::PaintWork(const litehtml::position& client, int pageHeight)
    : width_(std::max(client.width, 1)),
      bandHeight_(1.5 * std::max(client.height, 1)),
      lastTop_(std::max(pageHeight - bandHeight_, 0.0)) {}

void PaintWork::walk(litehtml::element& root) { walk(root, 0, 0, 0, 0); }

// The children that a walk of an element for a z-index looks at are its own, and those inside each
// that is not positioned, so each element's children are looked at once for each z-index of the
// element's own positioned ones and of those of the elements around it, up to the nearest that is
// positioned. litehtml paints an element at (x, y) from the top of the page with its own position,
// and what it holds from where it lies, but for the rows and cells of a table, which lie in the
// table.
PaintWork::Reach PaintWork::walk(litehtml::element& element, int roundedClips, double zIndexWalks,
                                 long x, long y) {
  auto* tag = dynamic_cast<litehtml::html_tag*>(&element);
  const litehtml::position& at = element.get_position();
  const Edges box{x + at.x, y + at.y, x + at.x + at.width, y + at.y + at.height};
  Edges filled = box;
  if (tag) {
    for (const litehtml::margins* around : {&Inside::padding(*tag), &Inside::borders(*tag)}) {
      filled.left -= around->left;
      filled.top -= around->top;
      filled.right += around->right;
      filled.bottom += around->bottom;
    }
    if (fills(*tag)) addFill(filled);
  }
  // Glyphs and a list item's marker may reach beyond their box, by less than twice the font.
  const long reach = 2L * std::max(element.get_font_size(), fontAround_) + 2;
  Reach paints = std::pair{filled.top - reach, filled.bottom + reach};
  // A list item's marker may be a picture, of any size, and litehtml makes the item as tall. It
  // lies where the item does, which is far within what an int holds on any page that shows it.
  if (auto* item = dynamic_cast<ListItem*>(&element)) {
    if (const auto picture =
            item->markerPicture({clamped(box.left), clamped(box.top), at.width, at.height})) {
      addFill({picture->x, picture->y, static_cast<long>(picture->x) + picture->width,
               static_cast<long>(picture->y) + picture->height});
    }
  }
  if (element.get_element_position() == litehtml::element_position_fixed) paints.reset();

  if (element.is_positioned()) zIndexWalks = 0;
  if (tag) {
    std::set<int> zIndexes;
    for (const auto& positioned : Inside::positioned(*tag))
      zIndexes.insert(positioned->get_zindex());
    zIndexWalks += static_cast<double>(zIndexes.size());
  }

  const auto display = element.get_display();
  const bool rowsOrGroup = display == litehtml::display_table_row ||
                           display == litehtml::display_table_row_group ||
                           display == litehtml::display_table_header_group ||
                           display == litehtml::display_table_footer_group;
  const int inside = roundedClips + (tag && clipsRounded(*tag));
  const int fontAround = std::exchange(fontAround_, std::max(element.get_font_size(), fontAround_));
  const int children = static_cast<int>(element.get_children_count());
  double unshownClipped = 0;  // Of children that are not shown, paid where this paints.
  for (int i = 0; i < children; ++i) {
    const litehtml::element::ptr child = element.get_child(i);
    const int clipped = child->is_white_space() ? 0 : inside;
    // litehtml paints nothing of one that is not shown.
    if (!child->is_visible()) {
      unshownClipped += clipped;
      continue;
    }
    const Reach below = rowsOrGroup ? walk(*child, inside, zIndexWalks, x, y)
                                    : walk(*child, inside, zIndexWalks, box.left, box.top);
    if (clipped > 0) pay(below, 0, clipped);
    if (!below) {
      paints.reset();
    } else if (paints) {
      paints->first = std::min(paints->first, below->first);
      paints->second = std::max(paints->second, below->second);
    }
  }
  fontAround_ = fontAround;
  pay(paints, zIndexWalks * children, unshownClipped);

  if (auto* banded = dynamic_cast<Banded*>(&element)) {
    // From the top that litehtml gives it, where the page's top lies at y.
    if (paints && paints->first - y > std::numeric_limits<int>::min() &&
        paints->second - y < std::numeric_limits<int>::max()) {
      banded->paintsBetween(static_cast<int>(paints->first - y),
                            static_cast<int>(paints->second - y));
    } else {
      banded->paintsAnywhere();
    }
  }
  return paints;
}

// The words of a line lie between the same top and bottom, and are kept as one.
void PaintWork::pay(const Reach& where, double zIndexSteps, double clippedDrawings) {
  if (zIndexSteps <= 0 && clippedDrawings <= 0) return;
  const long top = where ? where->first : ANYWHERE_TOP;
  const long bottom = where ? where->second : ANYWHERE_BOTTOM;
  if (!paid_.empty() && paid_.back().top == top && paid_.back().bottom == bottom) {
    paid_.back().zIndexSteps += zIndexSteps;
    paid_.back().clippedDrawings += clippedDrawings;
    return;
  }
  paid_.push_back({top, bottom, zIndexSteps, clippedDrawings});
}

// Of what is filled, only the part within the view's width is painted.
void PaintWork::addFill(const Edges& box) {
  const double wide = std::min<double>(box.right, width_) - std::max<double>(box.left, 0);
  if (wide <= 0 || box.bottom <= box.top) return;
  filled_.push_back({box.top, box.bottom, wide});
}

// A band from t down meets what lies between top and bottom while t lies between top less the
// band's height and bottom, and holds of a box filled between them what lies within both: that
// grows from nothing as the band comes to the box, stays while the band holds the box or lies
// within it, and shrinks as it leaves. What a band pays is the sum of these, changes only where
// one of them does, and is followed from the top of the page down in one pass over those places.
PaintWork::Band PaintWork::costliest() const {
  struct Change {
    double at;
    double zIndexSteps = 0, clippedDrawings = 0;  // Added there.
    double fillGrowth = 0;                        // Of the area filled, for each length further.
  };
  std::vector<Change> changes;
  changes.reserve(2 * paid_.size() + 4 * filled_.size() + 2);
  const double h = bandHeight_;
  for (const Paid& paid : paid_) {
    const double from = paid.top == ANYWHERE_TOP ? -INFINITY : static_cast<double>(paid.top) - h;
    changes.push_back({from, paid.zIndexSteps, paid.clippedDrawings});
    if (paid.bottom != ANYWHERE_BOTTOM) {
      changes.push_back(
          {static_cast<double>(paid.bottom), -paid.zIndexSteps, -paid.clippedDrawings});
    }
  }
  for (const Filled& box : filled_) {
    const double top = static_cast<double>(box.top);
    const double bottom = static_cast<double>(box.bottom);
    changes.push_back({top - h, 0, 0, box.wide});
    changes.push_back({std::min(top, bottom - h), 0, 0, -box.wide});
    changes.push_back({std::max(top, bottom - h), 0, 0, -box.wide});
    changes.push_back({bottom, 0, 0, box.wide});
  }
  // The first band and the last are looked at, whatever changes there.
  changes.push_back({0});
  changes.push_back({lastTop_});
  std::ranges::sort(changes, {}, &Change::at);

  Band now, most;
  double growth = 0;
  double at = -INFINITY;
  for (std::size_t i = 0; i < changes.size();) {
    const double here = changes[i].at;
    if (growth != 0) now.fillsOver += growth * (here - at);
    at = here;
    // What is paid just below here: a band that begins where a box ends meets it no more.
    for (; i < changes.size() && changes[i].at == here; ++i) {
      now.zIndexSteps += changes[i].zIndexSteps;
      now.clippedDrawings += changes[i].clippedDrawings;
      growth += changes[i].fillGrowth;
    }
    if (here < 0 || here > lastTop_) continue;
    most.zIndexSteps = std::max(most.zIndexSteps, now.zIndexSteps);
    most.clippedDrawings = std::max(most.clippedDrawings, now.clippedDrawings);
    most.fillsOver = std::max(most.fillsOver, now.fillsOver);
  }
  most.fillsOver /= width_ * h;
  return most;
}

}  // namespace rt
