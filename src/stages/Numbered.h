#pragma once

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

// The whole numbers from `first` to `last`, for a range-for.
struct NumberRange {
  struct Iterator {
    int number;

    int operator*() const { return number; }
    void operator++() { ++number; }
    bool operator==(const Iterator&) const = default;
  };

  int first;
  int last;

  Iterator begin() const { return {first}; }
  Iterator end() const { return {last < first ? first : last + 1}; }
};

// A list indexed as a box's controls are numbered: from 1, unless it is told otherwise. It holds
// values (`Numbered<int>`) or references (`Numbered<rt::MovieClip&>`), and a number outside it
// throws std::out_of_range.
template <class T>
class Numbered {
  // The wrapper lets a vector hold references, and keeps bools addressable.
  struct Slot {
    T item;
    bool operator==(const Slot&) const = default;
  };

  template <class SlotPointer>
  struct Iterator {
    SlotPointer slot;

    auto& operator*() const { return slot->item; }
    void operator++() { ++slot; }
    bool operator==(const Iterator&) const = default;
  };

  using Value = std::remove_reference_t<T>;

 public:
  Numbered() = default;
  Numbered(std::initializer_list<Value> items) requires(!std::is_reference_v<T>) {
    for (const Value& item : items) add(item);
  }

  static Numbered filled(int count, T item) {
    Numbered list;
    while (list.size() < count) list.add(item);
    return list;
  }

  // The same items, numbered from `first`.
  Numbered from(int first) && {
    first_ = first;
    return std::move(*this);
  }

  void add(T item) { slots_.push_back({std::forward<T>(item)}); }
  void removeLast() {
    if (!empty()) slots_.pop_back();
  }
  void clear() { slots_.clear(); }

  int size() const { return static_cast<int>(slots_.size()); }
  bool empty() const { return slots_.empty(); }
  int first() const { return first_; }
  int last() const { return first_ + size() - 1; }
  bool has(int no) const { return no >= first() && no <= last(); }
  NumberRange numbers() const { return {first(), last()}; }

  auto& operator[](int no) { return slots_.at(static_cast<std::size_t>(no - first_)).item; }
  auto& operator[](int no) const { return slots_.at(static_cast<std::size_t>(no - first_)).item; }

  Iterator<Slot*> begin() { return {slots_.data()}; }
  Iterator<Slot*> end() { return {slots_.data() + slots_.size()}; }
  Iterator<const Slot*> begin() const { return {slots_.data()}; }
  Iterator<const Slot*> end() const { return {slots_.data() + slots_.size()}; }

  bool operator==(const Numbered&) const = default;

 private:
  std::vector<Slot> slots_;
  int first_ = 1;
};
