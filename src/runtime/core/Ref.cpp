#include "runtime/core/Ref.h"

#include <vector>

namespace rt {
namespace {

int openScopes = 0;

std::vector<const RefCounted*>& condemned() {
  static std::vector<const RefCounted*> objects;
  return objects;
}

}  // namespace

DispatchScope::DispatchScope() { ++openScopes; }

DispatchScope::~DispatchScope() {
  // The scope stays open while it destroys, so whatever a destructor lets go of joins the list.
  while (openScopes == 1 && !condemned().empty()) {
    const RefCounted* object = condemned().back();
    condemned().pop_back();
    if (object->owners_ > 0) {
      object->condemned_ = false;  // It found a new owner in the meantime.
      continue;
    }
    object->lifetime_.revoke();
    delete object;
  }
  --openScopes;
}

void RefCounted::release() const {
  if (--owners_ > 0 || condemned_) return;
  const DispatchScope scope;
  condemned_ = true;
  condemned().push_back(this);
}

}  // namespace rt
