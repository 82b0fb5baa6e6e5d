#pragma once

#include <cstdint>
#include <utility>

namespace rt {

// What a stage shows changes only through the calls of display objects and their drawings, and each
// call that changes something that can show counts here. A frame in which the count has not moved
// shows what the last one did.
class Changes {
 public:
  static std::uint64_t count() { return count_; }
  static void note() { count_ += unseen_ == 0 ? 1 : 0; }

  // While one lasts, changes are made to objects that cannot show (see DisplayObject::mayShow), and
  // are not counted.
  class Unseen {
   public:
    Unseen() { ++unseen_; }
    ~Unseen() { --unseen_; }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;
  };

  // Sets the field, and counts that if it was different.
  template <class Field, class Value>
  static void set(Field& field, Value&& value) {
    if (field == value) return;
    field = std::forward<Value>(value);
    note();
  }

 private:
  inline static std::uint64_t count_ = 0;
  inline static int unseen_ = 0;
};

}  // namespace rt
