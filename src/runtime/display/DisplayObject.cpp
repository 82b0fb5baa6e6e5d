/*
 * Gives display objects their place in the tree, their coordinates, masks and hit tests. Each
 * object's matrix maps into its parent; multiplied up to the root they map to the stage, and the
 * inverse brings stage points back for hit tests and the pointer. Changes of visibility or mask
 * are counted in Changes, which tells whether a new frame can differ from the last.
 */
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/display/Changes.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Picture.h"

namespace rt {

// The target must be set before this call, since its matrices convert the position.
void PointerEvent::setLocal(Point position) {
  local = position;
  stage = target->localToStage(position);
}

DisplayObject::DisplayObject() = default;

// Lowers the mask's count, so that masks_ does not go on listing it for an object that is gone.
DisplayObject::~DisplayObject() { setMask(nullptr); }

Stage* DisplayObject::stage() const {
  const DisplayObject* root = this;
  while (root->parent_) root = root->parent_;
  // Null when the topmost object is no Stage, as in a tree that is not attached.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root));
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(*this);
}

void DisplayObject::raiseToTop() {
  if (parent_) parent_->addChild(*this);
}

bool DisplayObject::shown() const {
  for (const DisplayObject* object = this; object; object = object->parent_) {
    if (!object->visible_ || !object->present_) return false;
  }
  // A chain of visible objects is not enough; it must also end at a stage.
  return stage() != nullptr;
}

void DisplayObject::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // Nothing in a container that cannot show appears or goes.
  if (!parent_ || parent_->mayShow()) Changes::note();
}

// A hidden object still affects the frame if it is a mask in use, contains one or lies inside one.
bool DisplayObject::mayShow() const {
  if (shown()) return true;
  if (!stage()) return false;
  const auto* container = asSprite();
  return std::ranges::any_of(masks_, [&](const DisplayObject* mask) {
    return mask == this || (container && container->contains(*mask)) ||
           (mask->asSprite() && mask->asSprite()->contains(*this));
  });
}

void DisplayObject::setMask(DisplayObject* mask) {
  if (mask == mask_.get()) return;
  // masks_ lists a mask once, however many objects use it: with two users the count is 2, and the
  // entry goes when the second lets go. The old mask must be released before mask_ is overwritten.
  if (mask && mask->maskedObjects_++ == 0) masks_.push_back(mask);
  if (mask_ && --mask_->maskedObjects_ == 0) std::erase(masks_, mask_.get());
  mask_ = mask;
  Changes::note();
}

Rect DisplayObject::boundsUnder(const Matrix& matrix) const {
  const auto own = picture();
  return matrix.map(own ? own->bounds() : Rect{});
}

Rect DisplayObject::boundsIn(const DisplayObject& space) const {
  // Going straight up to an ancestor keeps round numbers round.
  Matrix matrix;
  for (const DisplayObject* object = this; object; object = object->parent_) {
    // Tested before the multiplication, so the matrix of `space` itself stays out; an object
    // measured in itself gets the identity.
    if (object == &space) return boundsUnder(matrix);
    matrix = object->matrix() * matrix;
  }
  // No ancestor matched, so the matrix now reaches the root, and the way down into `space` needs
  // an inverse. A flattened space gives an empty rectangle.
  const auto fromStage = space.stageMatrix().inverted();
  return fromStage ? boundsUnder(*fromStage * matrix) : Rect{};
}

void DisplayObject::setWidth(double width) {
  const double natural = localBounds().width;
  // Keeps a mirrored object mirrored: a natural width of 50 set to 100 with scaleX -1 gives -2.
  // Without a natural width no scale would do, so it is left alone.
  if (natural > 0) setScaleX(std::copysign(width / natural, pose_.scaleX));
}

void DisplayObject::setHeight(double height) {
  const double natural = localBounds().height;
  if (natural > 0) setScaleY(std::copysign(height / natural, pose_.scaleY));
}

Matrix DisplayObject::stageMatrix() const {
  return parent_ ? parent_->stageMatrix() * matrix() : matrix();
}

Point DisplayObject::stageToLocal(Point onStage) const {
  const auto inverse = stageMatrix().inverted();
  // Falls back to the origin when the object is flattened, for instance by a scale of 0.
  return inverse ? inverse->map(onStage) : Point{};
}

Point DisplayObject::pointerPosition() const {
  const Stage* root = stage();
  return root ? stageToLocal(root->pointer()) : Point{};
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  // Compares rectangles rather than shapes, so objects can hit where neither has art; merely
  // touching edges do not count.
  return stageBounds().intersects(other.stageBounds());
}

bool DisplayObject::hitTestShape(Point onStage) const {
  const auto inverse = stageMatrix().inverted();
  // A flattened object has no inverse and is never hit.
  return inverse && covers(inverse->map(onStage), onStage, Counting::Hidden);
}

bool DisplayObject::covers(Point local, Point, Counting) const {
  const auto own = picture();
  return own && own->covers(local);
}

DisplayObject::Hit DisplayObject::pick(Point local, Point onStage) {
  // The qualified call skips overrides, so only this object's own picture is tested.
  return {DisplayObject::covers(local, onStage, Counting::OnlyVisible) ? Hit::Kind::Art
                                                                       : Hit::Kind::None};
}

Connection DisplayObject::onPointer(PointerEvent::Type type, PointerListener listener) {
  // One signal serves all event types, so each listener is wrapped in a filter for its own type.
  return pointerEvents_.connect([type, listener = std::move(listener)](const PointerEvent& event) {
    if (event.type == type) listener(event);
  });
}

}  // namespace rt
