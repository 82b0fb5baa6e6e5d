#include "framework/display/McInBmpDisposer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace {

// Bounds the work spent on one container, which keeps any further children.
constexpr int STEP_BUDGET = 500;

}  // namespace

void McInBmpDisposer::deleteDisplayObject(rt::DisplayObject* object, bool removeFromParent) const {
  if (!object) return;

  if (auto* container = dynamic_cast<rt::Sprite*>(object)) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(container)) clip->stop();
    for (int step = 0; step < STEP_BUDGET && container->numChildren() > 0; ++step) {
      deleteDisplayObject(container->childAt(0));
    }
  } else if (auto* bitmap = dynamic_cast<rt::Bitmap*>(object)) {
    bitmap->setBitmapData(nullptr);
  } else {
    removeFromParent = true;  // A shape or a text cannot be emptied in place.
  }
  if (removeFromParent) object->removeFromParent();
}
