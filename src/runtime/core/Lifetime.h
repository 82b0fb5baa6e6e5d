#pragma once

#include <memory>
#include <utility>

namespace rt {

// A member that lets others find out whether its owner still exists.
class Lifetime {
 public:
  using Witness = std::weak_ptr<const void>;

  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  Witness witness() const {
    if (!token_) token_ = std::make_shared<char>();
    return token_;
  }

  // Wraps a callback so that it does nothing once the owner is gone or has called revoke().
  template <class Callback>
  auto guard(Callback callback) const {
    return [alive = witness(), callback = std::move(callback)](auto&&... arguments) {
      if (!alive.expired()) callback(std::forward<decltype(arguments)>(arguments)...);
    };
  }

  // Withdraws every callback guarded so far.
  void revoke() { token_.reset(); }

 private:
  mutable std::shared_ptr<const void> token_;
};

}  // namespace rt
