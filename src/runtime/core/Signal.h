#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

// Keeps a listener connected for as long as it lives. An owner holds its connections as members,
// so it is never called after it is gone. A listener may drop its own connection while it runs.
class [[nodiscard]] Connection {
 public:
  struct Slot {
    bool connected = true;
  };

  Connection() = default;
  explicit Connection(std::weak_ptr<Slot> slot) : slot_(std::move(slot)) {}
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&& other) noexcept {
    disconnect();
    slot_ = std::move(other.slot_);
    return *this;
  }
  ~Connection() { disconnect(); }

  bool connected() const {
    const auto slot = slot_.lock();
    return slot && slot->connected;
  }
  void disconnect() {
    if (const auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }

 private:
  std::weak_ptr<Slot> slot_;
};

// Calls its listeners in the order of connection, over a snapshot that skips disconnected ones.
template <class... Arguments>
class Signal {
 public:
  using Listener = std::function<void(Arguments...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (const auto& slot : slots_) slot->connected = false;
  }

  Connection connect(Listener listener) {
    prune();
    slots_.push_back(std::make_shared<Slot>());
    slots_.back()->listener = std::move(listener);
    return Connection(slots_.back());
  }

  // A listener may destroy the signal; the listeners after it are then not called.
  void emit(Arguments... arguments) {
    prune();
    for (const auto snapshot = slots_; const auto& slot : snapshot) {
      if (slot->connected) slot->listener(arguments...);
    }
  }

 private:
  struct Slot : Connection::Slot {
    Listener listener;
  };

  void prune() {
    std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace rt
