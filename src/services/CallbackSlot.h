#pragma once

#include <functional>
#include <utility>

// Holds the caller of the one request of its kind that is under way. A second request replaces it.
template <class... Arguments>
class CallbackSlot {
 public:
  using Callback = std::function<void(Arguments...)>;

  void store(Callback callback) { callback_ = std::move(callback); }
  void clear() { callback_ = nullptr; }
  // The slot is emptied first: the callback may store another, and a second answer finds nobody.
  void answer(Arguments... arguments) {
    if (const Callback callback = std::exchange(callback_, nullptr)) callback(arguments...);
  }

 private:
  Callback callback_;
};
