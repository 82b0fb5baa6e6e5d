#pragma once

#include "runtime/display/DisplayObject.h"

// Tears a display subtree down: stops its clips, empties its bitmaps and detaches everything.
// Pictures are shared, so the cache's stay valid. Pointer registrations are left to their owners.
class McInBmpDisposer {
 public:
  // With `removeFromParent` false, a container or a bitmap is emptied in place. Null is ignored.
  void deleteDisplayObject(rt::DisplayObject* object, bool removeFromParent = true) const;

  void deleteDisplayObject(rt::DisplayObject& object, bool removeFromParent = true) const {
    deleteDisplayObject(&object, removeFromParent);
  }
  template <class T>
  void deleteDisplayObject(const rt::Ref<T>& object, bool removeFromParent = true) const {
    deleteDisplayObject(object.get(), removeFromParent);
  }
};
