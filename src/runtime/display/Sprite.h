#pragma once

#include <optional>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

class Graphics;

// A container without a timeline or art of its own. Children are drawn in order, the last on top.
class Sprite : public DisplayObject {
 public:
  Sprite();

  // Adding a child again raises it; adding another container's child takes it from there.
  void addChild(DisplayObject& child) { addChildAt(child, numChildren()); }
  template <class T>
  T& addChild(const Ref<T>& child) {
    addChild(*child);
    return *child;
  }
  // The index is clamped to the list.
  void addChildAt(DisplayObject& child, int index);
  // Does nothing for an object that is not a child.
  void removeChild(DisplayObject& child);
  void removeAllChildren();

  int numChildren() const { return static_cast<int>(children_.size()); }
  // Copy the list before a loop that adds or removes children.
  const std::vector<Ref<DisplayObject>>& children() const { return children_; }
  DisplayObject& childAt(int index) const;
  // -1 for an object that is not a child.
  int childIndex(const DisplayObject& child) const;
  // True for this container itself and for its descendants at any depth.
  bool contains(const DisplayObject& object) const;

  // With this off the container is the target of every hit on its children.
  bool pointerChildren() const { return pointerChildren_; }
  void setPointerChildren(bool enabled) { pointerChildren_ = enabled; }

  // Run-time vector drawing, beneath the children.
  Graphics& graphics();

  // The area outside which nothing of the container shows: the art's `clip-path`, or null.
  const std::shared_ptr<const Picture>& clipRegion() const { return clipRegion_; }

  std::shared_ptr<const Picture> picture() const override;
  const Sprite* asSprite() const override { return this; }

 protected:
  ~Sprite() override;

  Rect boundsUnder(const Matrix& matrix) const override;
  bool covers(Point local, Point onStage, Counting counting) const override;
  Hit pick(Point local, Point onStage) override;

 private:
  friend class ClipBuilder;

  // Where a stage point lies in a child; nothing if the child or its mask rules the point out.
  static std::optional<Point> reach(const DisplayObject& child, Point local, Point onStage,
                                    Counting counting);

  std::vector<Ref<DisplayObject>> children_;
  std::unique_ptr<Graphics> graphics_;
  std::shared_ptr<const Picture> clipRegion_;
  std::optional<Rect> declaredBounds_;
  bool pointerChildren_ = true;
  bool partOfParent_ = false;  // Unnamed art, which is hit as if it were its parent's own shape.
};

}  // namespace rt
