/*
 * Keeps a container's children and answers questions of bounds and hits by walking them. children_
 * owns the objects and runs from back to front; each child's parent_ is a plain pointer back, so
 * the two are always changed together. Hit tests carry the point down in local and stage
 * coordinates at once, and reach() decides for both covers() and pick() whether a child can be hit
 * at all.
 */
#include "runtime/display/Sprite.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/display/Changes.h"
#include "runtime/display/Graphics.h"
#include "runtime/render/Picture.h"

namespace rt {

Sprite::Sprite() = default;

// Children that are also held elsewhere outlive the sprite and must not keep a pointer to it.
Sprite::~Sprite() { removeAllChildren(); }

void Sprite::addChildAt(DisplayObject& child, int index) {
  // contains() counts the sprite itself, so this also stops it from being its own child. It throws
  // before anything has changed.
  if (const Sprite* container = child.asSprite(); container && container->contains(*this)) {
    throw Error(fmt::format("'{}' cannot be put inside itself", child.name()));
  }
  // The old parent may hold the last reference, which removeFromParent() drops.
  Ref<DisplayObject> owned(child);
  child.removeFromParent();
  child.parent_ = this;
  // The index counts the children left after the removal: moving one of three to index 3 clamps to
  // 2, the end.
  children_.insert(children_.begin() + std::clamp(index, 0, numChildren()), std::move(owned));
  Changes::note();
}

void Sprite::removeChild(DisplayObject& child) {
  if (child.parent_ != this) return;
  const DispatchScope scope;
  // Cleared first, since the erase may release the child.
  child.parent_ = nullptr;
  std::erase(children_, &child);
  Changes::note();
}

void Sprite::removeAllChildren() {
  if (children_.empty()) return;
  Changes::note();
  for (const auto& child : children_) child->parent_ = nullptr;
  // Empties children_ before the references are dropped, so a destructor that looks at this sprite
  // finds no children.
  const auto released = std::exchange(children_, {});
}

DisplayObject& Sprite::childAt(int index) const {
  if (index < 0 || index >= numChildren()) {
    throw Error(fmt::format("'{}' has no child at index {}", name(), index));
  }
  return *children_[index];
}

int Sprite::childIndex(const DisplayObject& child) const {
  const auto found = std::find(children_.begin(), children_.end(), &child);
  return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

bool Sprite::contains(const DisplayObject& object) const {
  // Climbs from the object, so the cost is its depth and not the size of this subtree.
  for (const DisplayObject* link = &object; link; link = link->parent_) {
    if (link == this) return true;
  }
  return false;
}

Graphics& Sprite::graphics() {
  if (!graphics_) graphics_ = std::make_unique<Graphics>();
  return *graphics_;
}

std::shared_ptr<const Picture> Sprite::picture() const {
  return graphics_ ? graphics_->picture() : nullptr;
}

Rect Sprite::boundsUnder(const Matrix& matrix) const {
  // Declared bounds stand in for everything measured, children and clip region included.
  if (declaredBounds_) return matrix.map(*declaredBounds_);
  Rect bounds = DisplayObject::boundsUnder(matrix);
  for (const auto& child : children_) {
    // Passes the combined matrix down instead of mapping the child's finished box, which would
    // grow under rotation.
    if (child->present_) bounds = bounds.united(child->boundsUnder(matrix * child->matrix()));
  }
  return clipRegion_ ? bounds.intersected(matrix.map(clipRegion_->bounds())) : bounds;
}

// Gives the point in the child's coordinates, or nothing if the child cannot be hit there.
std::optional<Point> Sprite::reach(const DisplayObject& child, Point local, Point onStage,
                                   Counting counting) {
  if (!child.present_ || child.isMask()) return std::nullopt;
  if (counting == Counting::OnlyVisible && !child.visible_) return std::nullopt;
  const auto inverse = child.matrix().inverted();
  // A child scaled to zero has no inverse and no area to hit. The mask is tested in stage
  // coordinates, since it may stand elsewhere in the tree.
  if (!inverse || (child.mask_ && !child.mask_->hitTestShape(onStage))) return std::nullopt;
  return inverse->map(local);
}

bool Sprite::covers(Point local, Point onStage, Counting counting) const {
  if (clipRegion_ && !clipRegion_->covers(local)) return false;
  return DisplayObject::covers(local, onStage, counting) ||
         std::ranges::any_of(children_, [&](const auto& child) {
           const auto inside = reach(*child, local, onStage, counting);
           return inside && child->covers(*inside, onStage, counting);
         });
}

DisplayObject::Hit Sprite::pick(Point local, Point onStage) {
  using Kind = Hit::Kind;
  // What a hit on this sprite's own area counts as: deaf if the pointer is disabled, the parent's
  // if the sprite is part of it, otherwise the sprite itself.
  const Hit asOwn = !pointerEnabled() ? Hit{Kind::Deaf}
                    : partOfParent_   ? Hit{Kind::Art}
                                      : Hit{Kind::Target, this};
  if (!pointerChildren_) return covers(local, onStage, Counting::OnlyVisible) ? asOwn : Hit{};
  if (clipRegion_ && !clipRegion_->covers(local)) return {};

  bool deafArtHit = false;
  // From the top down, so the uppermost target wins.
  for (auto entry = children_.rbegin(); entry != children_.rend(); ++entry) {
    DisplayObject& child = **entry;
    const auto inside = reach(child, local, onStage, Counting::OnlyVisible);
    const Hit hit = inside ? child.pick(*inside, onStage) : Hit{};
    if (hit.kind == Kind::Target) return hit;
    if (hit.kind == Kind::Art && pointerEnabled()) return asOwn;
    // Remembers a hit that nobody has claimed and goes on looking beneath it.
    deafArtHit = deafArtHit || hit.kind != Kind::None;
  }
  // The sprite's own drawing lies under its children, so it comes last.
  if (DisplayObject::pick(local, onStage).kind == Kind::Art) return asOwn;
  if (!deafArtHit) return {};
  // Nothing beneath took the deaf hit, so the sprite claims it. A part of the parent passes it up
  // as deaf, which lets the parent look beneath it first.
  return partOfParent_ ? Hit{Kind::Deaf} : asOwn;
}

}  // namespace rt
