#pragma once

#include <litehtml/litehtml.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

// Numbers for the ids, classes and tags that a page's selectors ask for and its elements have, and
// which of them the elements around the one whose style is being worked out have.
class StyleKeys {
 public:
  int numberOf(std::string key);

  // "t" and the tag, "#" and the id, and "." and each class; litehtml compares ids and classes
  // without regard to case, and tags as they are.
  std::vector<int> of(const litehtml::element& element);
  // Each that a part of a selector asks of an element: its id, its classes and its tag.
  std::vector<int> allOf(const litehtml::css_element_selector& part);

  // Of an element whose children are being worked out, and when they have been.
  void enter(const std::vector<int>& keys) {
    for (const int key : keys) ++held_[key];
  }
  void leave(const std::vector<int>& keys) {
    for (const int key : keys) --held_[key];
  }
  bool heldAround(int key) const { return held_[key] > 0; }

  void clear() {
    numbers_.clear();
    held_.clear();
  }

 private:
  std::unordered_map<std::string, int> numbers_;
  std::vector<int> held_;
};

// Which of a style sheet's selectors could match an element, by an id, a class or a tag that the
// rightmost part of each asks of the element, or else of its parent, and those that its other
// parts ask of the elements that hold it. litehtml tries every selector on every element, and a
// page on a framework of thousands of rules spent seconds on that; an element now tries only those
// that could match it, in the sheet's order, which gives it the same rules.
class SelectorIndex {
 public:
  SelectorIndex(const litehtml::css& css, StyleKeys& keys);

  bool indexes(const litehtml::css& css) const { return css.selectors().size() == size_; }

  // In the sheet's order.
  const std::vector<int>& candidates(const std::vector<int>& own, const std::vector<int>* parent,
                                     const StyleKeys& keys);

 private:
  using Buckets = std::unordered_map<int, std::vector<int>>;

  std::size_t size_;
  Buckets own_, parents_;
  std::vector<int> others_;
  std::vector<std::vector<int>> needs_;  // What each selector asks of the elements that hold one.
  std::vector<int> found_;
};

}  // namespace rt
