/*
 * Walks display subtrees to play or stop their clips, and switches pointer input on containers.
 * playAllClips() and stopAllClips() hand a member function to one recursive walk, while
 * stopAllClipsWithChildren() has a walk of its own. The four tap methods end in switchTap(), which
 * holds their null check.
 */
#include "framework/display/McUtil.h"

namespace {

void forEachClip(rt::Sprite& container, void (rt::MovieClip::*action)()) {
  if (auto* clip = dynamic_cast<rt::MovieClip*>(&container)) (clip->*action)();
  for (const auto& child : container.children()) {
    // A plain sprite has nothing to play but is still entered, so a clip below it is reached.
    if (auto* inner = dynamic_cast<rt::Sprite*>(child.get())) forEachClip(*inner, action);
  }
}

void switchTap(rt::Sprite* container, bool enabled, bool withChildren) {
  if (!container) return;
  container->setPointerEnabled(enabled);
  if (withChildren) container->setPointerChildren(enabled);
}

}  // namespace

void McUtil::playAllClips(rt::Sprite& container) { forEachClip(container, &rt::MovieClip::play); }

void McUtil::stopAllClips(rt::Sprite& container) { forEachClip(container, &rt::MovieClip::stop); }

void McUtil::stopAllClipsWithChildren(rt::MovieClip* clip, bool toFirstFrame) {
  if (!clip) return;
  clip->stop();
  // A copy, because a first frame's script may detach its clip.
  for (const auto children = clip->children(); const auto& child : children) {
    // The cast gives null for a child that is no clip, and the recursive call returns at once on
    // null.
    auto* inner = dynamic_cast<rt::MovieClip*>(child.get());
    if (inner && toFirstFrame) inner->gotoAndStop(1);
    stopAllClipsWithChildren(inner);
  }
}

void McUtil::removeChildDontRevive(rt::MovieClip& clip) {
  // Stopping comes first, because the walk can't find the children once they are detached.
  stopAllClipsWithChildren(&clip);
  clip.hide();
  clip.removeAllChildren();
}

rt::Point McUtil::getGlobalPoint(const rt::DisplayObject& object) {
  return object.localToStage({});
}

void McUtil::enableTap(rt::Sprite* container, bool withChildren) {
  switchTap(container, true, withChildren);
}

void McUtil::disableTap(rt::Sprite* container, bool withChildren) {
  switchTap(container, false, withChildren);
}

void McUtil::enableTapAll(const std::vector<rt::Sprite*>& containers, bool withChildren) {
  for (rt::Sprite* container : containers) enableTap(container, withChildren);
}

void McUtil::disableTapAll(const std::vector<rt::Sprite*>& containers, bool withChildren) {
  for (rt::Sprite* container : containers) disableTap(container, withChildren);
}
