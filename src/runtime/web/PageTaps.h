#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace litehtml {
class element;
}

namespace rt {

class MessageReader;
class MessageWriter;

// What a tap needs of a laid-out page, taken from its document where it was laid out, so that a tap
// reads nothing of the document: the boxes of the elements that a tap can land on, with the link
// that holds each, and where each id and name begins. Lengths are the page's own.
class PageTaps {
 public:
  PageTaps() = default;
  explicit PageTaps(litehtml::element& root);

  // The `href`, as written but for the blanks around it, of the innermost link that holds the
  // element at (x, y) of the page, where (viewX, viewY) is that point in the view; each element is
  // found there as litehtml finds it, the topmost by its z-index, float and flow.
  std::optional<std::string> linkAt(int x, int y, int viewX, int viewY) const;
  // Where the first element in the document with that id or name begins.
  std::optional<int> topOf(const std::string& anchor) const;

  void write(MessageWriter& message) const;
  // Throws Error for taps that no page's process would have written: each element held by one
  // alone, which comes before it, and every index within what it indexes.
  static PageTaps read(MessageReader& message);

 private:
  // In numbers that hold every sum of litehtml's lengths that a tap makes, however far a page
  // puts its boxes.
  struct Box {
    long left, top, right, bottom;  // Each within, as litehtml takes them.
    bool holds(long x, long y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  };
  enum class Layer { Block, Floats, Inlines };
  struct Node {
    Box position;                      // Where litehtml has it, from the element that holds it.
    int firstHit = 0, hits = 0;        // Its own boxes, in hits_.
    int firstChild = 0, children = 0;  // In children_: those shown, but for text.
    int link = -1;                     // In links_.
    int zIndex = 0;
    // The z-indexes of the positioned elements that it holds, in zIndexes_ from the highest down:
    // those of 0 and above, then those below.
    int firstZIndex = 0, zIndexesInFront = 0, zIndexesBehind = 0;
    // What it and what it holds can be found in, from the element that holds it; none where nothing
    // can, and anywhere for what is fixed to the view.
    std::optional<Box> reach;
    bool anywhere = false;
    bool tag = false, shown = false, positioned = false, fixed = false, floats = false,
         inlineBox = false, inlineBlock = false, clips = false;
  };

  int add(litehtml::element& element, int link);
  void addAnchors(litehtml::element& element, long top);
  bool hit(const Node& node, long x, long y) const;
  bool mayHold(const Node& node, long x, long y) const;
  int elementAt(int node, long x, long y, int viewX, int viewY) const;
  int childAt(int node, long x, long y, int viewX, int viewY, Layer layer) const;
  // A positioned element that a tap may land on, where the point lies in its own lengths.
  struct Stacked {
    int zIndex, node;
    long x, y;
  };
  void positionedAt(int node, long x, long y, int viewX, int viewY,
                    std::vector<Stacked>& found) const;
  int stackedAt(const Stacked& stacked, int viewX, int viewY) const;

  std::vector<Node> nodes_;  // The root first.
  std::vector<int> children_;
  std::vector<Box> hits_;
  std::vector<int> zIndexes_;
  std::vector<std::string> links_;
  std::unordered_map<std::string, int> anchors_;
  int rootTop_ = 0;
};

}  // namespace rt
