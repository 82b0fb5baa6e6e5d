#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "runtime/core/Lifetime.h"

namespace rt {

// While one of these exists, a RefCounted object that loses its last owner stays usable; it is
// destroyed when the outermost scope ends. The loop opens one around every event and frame.
class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

// The base of shared-owned objects. The count lives in the object, unlike std::shared_ptr's, so a
// constructor can already hand out strong and weak references to `this`.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  // `lifetime().guard(callback)` makes a callback that is safe to outlive this object.
  const Lifetime& lifetime() const { return lifetime_; }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  template <class>
  friend class Ref;
  friend class DispatchScope;

  void retain() const { ++owners_; }
  void release() const;

  mutable int owners_ = 1;  // Whoever is constructing the object, until Ref::adopt takes over.
  mutable bool condemned_ = false;
  mutable Lifetime lifetime_;
};

// A shared owner. T must be a complete type wherever a Ref<T> is filled or read, but not where it
// is merely declared, copied or destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), counted_(object) { retain(); }
  Ref(T& object) : Ref(&object) {}
  Ref(const Ref& other) : object_(other.object_), counted_(other.counted_) { retain(); }
  Ref(Ref&& other) noexcept { swap(other); }
  template <class U>
  Ref(const Ref<U>& other) requires std::derived_from<U, T> : Ref(other.get()) {}
  ~Ref() {
    if (counted_) counted_->release();
  }

  Ref& operator=(Ref other) noexcept {
    swap(other);
    return *this;
  }

  // Becomes the first owner of an object fresh from `new`.
  static Ref adopt(T* fresh) {
    Ref ref;
    ref.object_ = fresh;
    ref.counted_ = fresh;
    return ref;
  }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset() { *this = nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, const T* b) { return a.object_ == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  void retain() const {
    if (counted_) counted_->retain();
  }
  void swap(Ref& other) noexcept {
    std::swap(object_, other.object_);
    std::swap(counted_, other.counted_);
  }

  T* object_ = nullptr;
  const RefCounted* counted_ = nullptr;
};

// Refers to an object without owning it. It never matches a later object at the same address.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : object_(object) {
    if (object) alive_ = object->lifetime().witness();
  }
  WeakRef(T& object) : WeakRef(&object) {}

  // Null once the object is gone. The pointer is good until the current dispatch ends.
  T* get() const { return alive_.expired() ? nullptr : object_; }
  Ref<T> lock() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* object_ = nullptr;
  Lifetime::Witness alive_;
};

}  // namespace rt
