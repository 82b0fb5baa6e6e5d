#include "runtime/web/PageTaps.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string_view>

#include "runtime/core/Error.h"
#include "runtime/web/PageChannel.h"
#include "runtime/web/PageLimits.h"

namespace rt {
namespace {

// What litehtml's elements keep to themselves.
struct Inside : litehtml::html_tag {
  static const litehtml::elements_vector& positioned(const litehtml::html_tag& tag) {
    return tag.*(&Inside::m_positioned);
  }
  static const litehtml::margins& padding(const litehtml::element& element) {
    return element.*(&Inside::m_padding);
  }
  static const litehtml::margins& borders(const litehtml::element& element) {
    return element.*(&Inside::m_borders);
  }
};

int clamped(long length) {
  return static_cast<int>(
      std::clamp<long>(length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

PageTaps::PageTaps(litehtml::element& root) {
  add(root, -1);
  rootTop_ = root.get_position().y;
  addAnchors(root, 0);
}

// Each element as litehtml looks at it when it looks for what lies at a point: the boxes in which
// it finds the element itself, where it has laid it out, and how it goes through what it holds.
int PageTaps::add(litehtml::element& element, int link) {
  const int index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  Node node;
  const auto display = element.get_display();
  const litehtml::position& at = element.get_position();
  const auto edges = [](const litehtml::position& box) {
    return Box{box.x, box.y, static_cast<long>(box.x) + box.width,
               static_cast<long>(box.y) + box.height};
  };
  node.position = edges(at);
  node.shown = element.is_visible();
  node.positioned = element.is_positioned();
  node.fixed = element.get_element_position() == litehtml::element_position_fixed;
  node.floats = element.get_float() != litehtml::float_none;
  node.inlineBox = element.is_inline_box();
  node.inlineBlock = display == litehtml::display_inline_block;
  node.zIndex = element.get_zindex();

  std::vector<Box> boxes;
  if (display != litehtml::display_inline && display != litehtml::display_table_row) {
    Box box = node.position;
    for (const litehtml::margins* around : {&Inside::padding(element), &Inside::borders(element)}) {
      box.left -= around->left;
      box.top -= around->top;
      box.right += around->right;
      box.bottom += around->bottom;
    }
    boxes.push_back(box);
  } else {
    litehtml::position::vector inlines;
    element.get_inline_boxes(inlines);
    for (const litehtml::position& box : inlines) boxes.push_back(edges(box));
  }
  node.firstHit = static_cast<int>(hits_.size());
  node.hits = static_cast<int>(boxes.size());
  const auto widen = [&](const Box& box) {
    node.reach =
        node.reach
            ? Box{std::min(node.reach->left, box.left), std::min(node.reach->top, box.top),
                  std::max(node.reach->right, box.right), std::max(node.reach->bottom, box.bottom)}
            : box;
  };
  for (const Box& box : boxes) {
    hits_.push_back(box);
    widen(box);
  }

  if (auto* tag = dynamic_cast<litehtml::html_tag*>(&element)) {
    node.tag = true;
    node.clips = tag->get_overflow() > litehtml::overflow_visible;
    std::set<int> zIndexes;
    for (const auto& positioned : Inside::positioned(*tag))
      zIndexes.insert(positioned->get_zindex());
    node.firstZIndex = static_cast<int>(zIndexes_.size());
    for (auto zIndex = zIndexes.rbegin(); zIndex != zIndexes.rend(); ++zIndex) {
      zIndexes_.push_back(*zIndex);
      ++(*zIndex >= 0 ? node.zIndexesInFront : node.zIndexesBehind);
    }
    const char* href = element.get_attr("href");
    if (href && std::string_view(element.get_tagName()) == "a") {
      std::string written = href;
      litehtml::trim(written);
      link = static_cast<int>(links_.size());
      links_.push_back(std::move(written));
    }
  }
  node.link = link;

  // Text is never what a tap lands on, and what is not shown holds nothing that one can.
  std::vector<litehtml::element*> looked;
  for (int i = 0; i < static_cast<int>(element.get_children_count()); ++i) {
    litehtml::element* child = element.get_child(i).get();
    if (child->is_visible() && child->get_display() != litehtml::display_inline_text) {
      looked.push_back(child);
    }
  }
  node.firstChild = static_cast<int>(children_.size());
  node.children = static_cast<int>(looked.size());
  children_.resize(children_.size() + looked.size());
  for (std::size_t i = 0; i < looked.size(); ++i) {
    const int child = add(*looked[i], link);
    children_[node.firstChild + i] = child;
    const Node& added = nodes_[child];
    node.anywhere = node.anywhere || added.anywhere;
    if (added.reach) {
      widen({added.reach->left + node.position.left, added.reach->top + node.position.top,
             added.reach->right + node.position.left, added.reach->bottom + node.position.top});
    }
  }
  // What is fixed is looked for where the point lies in the view.
  if (node.fixed) node.anywhere = true;
  nodes_[index] = node;
  return index;
}

// In the order of the document, each element before what it holds.
void PageTaps::addAnchors(litehtml::element& element, long top) {
  top += element.get_position().y;
  for (const char* name : {element.get_attr("id"), element.get_attr("name")}) {
    if (name && *name) anchors_.try_emplace(name, clamped(top));
  }
  for (int i = 0; i < static_cast<int>(element.get_children_count()); ++i) {
    addAnchors(*element.get_child(i), top);
  }
}

std::optional<std::string> PageTaps::linkAt(int x, int y, int viewX, int viewY) const {
  if (nodes_.empty()) return std::nullopt;
  const int found = elementAt(0, x, y, viewX, viewY);
  if (found < 0 || nodes_[found].link < 0) return std::nullopt;
  return links_[nodes_[found].link];
}

std::optional<int> PageTaps::topOf(const std::string& anchor) const {
  // An element without an id or a name has an empty one, and the first is the root.
  if (anchor.empty()) return nodes_.empty() ? std::nullopt : std::optional(rootTop_);
  const auto found = anchors_.find(anchor);
  if (found == anchors_.end()) return std::nullopt;
  return found->second;
}

bool PageTaps::hit(const Node& node, long x, long y) const {
  return std::any_of(hits_.begin() + node.firstHit, hits_.begin() + node.firstHit + node.hits,
                     [&](const Box& box) { return box.holds(x, y); });
}

// Whether anything that a look into the element can find may lie at the point, so that the
// children of a paragraph of thousands are passed over at a glance.
bool PageTaps::mayHold(const Node& node, long x, long y) const {
  return node.anywhere || (node.reach && node.reach->holds(x, y));
}

// The element itself or the topmost that it holds, as it is painted: those positioned in front of
// the rest, the highest z-index first, then the inline ones, the floats and the blocks, then those
// positioned behind, then the element. litehtml's own search looks only at the least z-index above
// 0, and never finds a link that a higher one shows.
int PageTaps::elementAt(int index, long x, long y, int viewX, int viewY) const {
  const Node& node = nodes_[index];
  if (!node.tag || !node.shown || !mayHold(node, x, y)) return -1;
  std::vector<Stacked> stacked;
  if (node.zIndexesInFront + node.zIndexesBehind > 0) {
    positionedAt(index, x, y, viewX, viewY, stacked);
    // Of one z-index, the one that comes last in the document is in front, and was found first.
    const auto begin = zIndexes_.begin() + node.firstZIndex;
    const auto end = begin + node.zIndexesInFront + node.zIndexesBehind;
    std::erase_if(stacked, [&](const Stacked& one) {
      return !std::binary_search(begin, end, one.zIndex, std::greater<>());
    });
    std::ranges::stable_sort(stacked, std::greater<>(), &Stacked::zIndex);
  }
  int found = -1;
  const auto behind =
      std::ranges::find_if(stacked, [](const Stacked& one) { return one.zIndex < 0; });
  for (auto one = stacked.begin(); one != behind; ++one) {
    if ((found = stackedAt(*one, viewX, viewY)) >= 0) return found;
  }
  for (const Layer layer : {Layer::Inlines, Layer::Floats, Layer::Block}) {
    if ((found = childAt(index, x, y, viewX, viewY, layer)) >= 0) return found;
  }
  for (auto one = behind; one != stacked.end(); ++one) {
    if ((found = stackedAt(*one, viewX, viewY)) >= 0) return found;
  }
  const bool inside = node.fixed ? hit(node, viewX, viewY) : hit(node, x, y);
  return inside ? index : -1;
}

// The positioned elements among what the element holds, and inside those of it that are not
// positioned, that may lie at the point, the last in the document first.
void PageTaps::positionedAt(int index, long x, long y, int viewX, int viewY,
                            std::vector<Stacked>& found) const {
  const Node& node = nodes_[index];
  if (!node.tag || (node.clips && !node.position.holds(x, y)) || !mayHold(node, x, y)) return;
  x -= node.position.left;
  y -= node.position.top;
  for (int i = node.firstChild + node.children - 1; i >= node.firstChild; --i) {
    const int child = children_[i];
    const Node& element = nodes_[child];
    if (!mayHold(element, x, y)) continue;
    if (element.positioned) {
      found.push_back(
          {element.zIndex, child, element.fixed ? viewX : x, element.fixed ? viewY : y});
    } else {
      positionedAt(child, x, y, viewX, viewY, found);
    }
  }
}

int PageTaps::stackedAt(const Stacked& stacked, int viewX, int viewY) const {
  const int found = elementAt(stacked.node, stacked.x, stacked.y, viewX, viewY);
  return found < 0 && hit(nodes_[stacked.node], stacked.x, stacked.y) ? stacked.node : found;
}

// What the element holds in one layer, the last child first.
int PageTaps::childAt(int index, long x, long y, int viewX, int viewY, Layer layer) const {
  const Node& node = nodes_[index];
  if (!node.tag || (node.clips && !node.position.holds(x, y)) || !mayHold(node, x, y)) return -1;
  x -= node.position.left;
  y -= node.position.top;
  for (int i = node.firstChild + node.children - 1; i >= node.firstChild; --i) {
    const int child = children_[i];
    const Node& element = nodes_[child];
    if (!mayHold(element, x, y)) continue;
    int found = -1;
    bool within = true;  // Whether what it holds is looked at in this layer as well.
    switch (layer) {
      case Layer::Block:
        if (!element.inlineBox && !element.floats && !element.positioned && hit(element, x, y)) {
          found = child;
        }
        break;
      case Layer::Floats:
        if (element.floats && !element.positioned) {
          found = elementAt(child, x, y, viewX, viewY);
          if (found < 0 && hit(element, x, y)) found = child;
          within = false;
        }
        break;
      case Layer::Inlines:
        if (element.inlineBox && !element.floats && !element.positioned) {
          if (element.inlineBlock) {
            found = elementAt(child, x, y, viewX, viewY);
            within = false;
          }
          if (found < 0 && hit(element, x, y)) found = child;
        }
        break;
    }
    if (within && !element.positioned && !element.floats && !element.inlineBlock) {
      if (const int inner = childAt(child, x, y, viewX, viewY, layer); inner >= 0) {
        found = inner;
      }
    }
    if (found >= 0) return found;
  }
  return -1;
}

}  // namespace rt

namespace rt {
namespace {

// Far deeper than litehtml nests the elements of any document that it is given, boxes that it puts
// around a table's parts and all, and shallow enough for the walks' own stack.
constexpr int MOST_DEPTH = 8 * pageLimits::DEEPEST_ELEMENT;

void writeBox(MessageWriter& message, const auto& box) {
  message.number(box.left).number(box.top).number(box.right).number(box.bottom);
}

template <typename Box>
Box readBox(MessageReader& message) {
  // Sums of litehtml's ints, an element's and those of the elements that hold it.
  constexpr std::int64_t FARTHEST = std::int64_t{1} << 44;
  const auto edge = [&] { return message.number(-FARTHEST, FARTHEST); };
  Box box{};
  box.left = edge(), box.top = edge(), box.right = edge(), box.bottom = edge();
  return box;
}

}  // namespace

void PageTaps::write(MessageWriter& message) const {
  message.number(static_cast<std::int64_t>(nodes_.size()));
  for (const Node& node : nodes_) {
    writeBox(message, node.position);
    message.number(node.firstHit).number(node.hits).number(node.firstChild).number(node.children);
    message.number(node.link).number(node.zIndex).number(node.firstZIndex);
    message.number(node.zIndexesInFront).number(node.zIndexesBehind);
    message.number(node.reach ? 1 : 0);
    if (node.reach) writeBox(message, *node.reach);
    const bool flags[] = {node.anywhere,   node.tag,         node.shown,
                          node.positioned, node.fixed,       node.floats,
                          node.inlineBox,  node.inlineBlock, node.clips};
    std::int64_t bits = 0;
    for (std::size_t i = 0; i < std::size(flags); ++i) bits |= std::int64_t{flags[i]} << i;
    message.number(bits);
  }
  message.numbers(children_);
  message.number(static_cast<std::int64_t>(hits_.size()));
  for (const Box& box : hits_) writeBox(message, box);
  message.numbers(zIndexes_);
  message.texts(links_);
  message.number(static_cast<std::int64_t>(anchors_.size()));
  for (const auto& [name, top] : anchors_) message.text(name).number(top);
  message.number(rootTop_);
}

PageTaps PageTaps::read(MessageReader& message) {
  PageTaps taps;
  constexpr std::size_t NODE_BYTES = 8 * 15;
  taps.nodes_.resize(message.count(NODE_BYTES));
  for (Node& node : taps.nodes_) {
    node.position = readBox<Box>(message);
    node.firstHit = message.integer(), node.hits = message.integer();
    node.firstChild = message.integer(), node.children = message.integer();
    node.link = message.integer(), node.zIndex = message.integer();
    node.firstZIndex = message.integer();
    node.zIndexesInFront = message.integer(), node.zIndexesBehind = message.integer();
    if (message.number(0, 1)) node.reach = readBox<Box>(message);
    const std::int64_t bits = message.number(0, (1 << 9) - 1);
    bool* flags[] = {&node.anywhere,   &node.tag,         &node.shown,
                     &node.positioned, &node.fixed,       &node.floats,
                     &node.inlineBox,  &node.inlineBlock, &node.clips};
    for (std::size_t i = 0; i < std::size(flags); ++i) *flags[i] = (bits >> i) & 1;
  }
  taps.children_.resize(message.count(8));
  for (int& child : taps.children_) child = message.integer();
  taps.hits_.resize(message.count(8 * 4));
  for (Box& box : taps.hits_) box = readBox<Box>(message);
  taps.zIndexes_.resize(message.count(8));
  for (int& zIndex : taps.zIndexes_) zIndex = message.integer();
  taps.links_ = message.texts();
  for (std::size_t anchors = message.count(16); anchors > 0; --anchors) {
    std::string name = message.text();
    taps.anchors_.try_emplace(std::move(name), message.integer());
  }
  taps.rootTop_ = message.integer();

  // The walks go down from each element to what it holds, so each must hold only what comes after
  // it, and nothing be held twice, or a walk could go round for ever.
  const auto within = [](long first, long count, std::size_t size) {
    return first >= 0 && count >= 0 && first + count <= static_cast<long>(size);
  };
  std::vector<bool> held(taps.nodes_.size());
  std::vector<int> depth(taps.nodes_.size());
  for (std::size_t index = 0; index < taps.nodes_.size(); ++index) {
    const Node& node = taps.nodes_[index];
    const bool sound =
        within(node.firstHit, node.hits, taps.hits_.size()) &&
        within(node.firstChild, node.children, taps.children_.size()) && node.link >= -1 &&
        node.link < static_cast<long>(taps.links_.size()) &&
        within(node.firstZIndex, static_cast<long>(node.zIndexesInFront) + node.zIndexesBehind,
               taps.zIndexes_.size());
    if (!sound) throw Error("a message from a page's process is garbled");
    for (int i = node.firstChild; i < node.firstChild + node.children; ++i) {
      const int child = taps.children_[i];
      if (child <= static_cast<long>(index) || child >= static_cast<long>(held.size()) ||
          held[child]) {
        throw Error("a message from a page's process is garbled");
      }
      held[child] = true;
      if ((depth[child] = depth[index] + 1) > MOST_DEPTH) {
        throw Error("a message from a page's process is garbled");
      }
    }
  }
  return taps;
}

}  // namespace rt
