#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One value of the save record. Numbers come back from storage as text, so a reader never asks what
// a value is: it converts with toInt, toBool and the like, none of which can fail.
class SaveValue {
 public:
  using Array = std::vector<SaveValue>;

  // `Unset` is what an absent key or a gap in an array reads as.
  enum class Kind { Unset, Null, Boolean, Number, Text, Array };
  // What the cells of a typed vector are. A generic array takes `Any`.
  enum class Element { Any, Int, UInt, Number, Text, Boolean };

  SaveValue() = default;
  SaveValue(std::nullptr_t) : kind_(Kind::Null) {}
  // These two are templates so that no stray pointer converts to a Boolean.
  template <std::same_as<bool> T>
  SaveValue(T value) : kind_(Kind::Boolean), number_(value) {}
  template <class T>
  SaveValue(T value) requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
      : kind_(Kind::Number), number_(static_cast<double>(value)) {}
  SaveValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  SaveValue(std::string_view text) : SaveValue(std::string(text)) {}
  SaveValue(const char* text) : SaveValue(std::string(text)) {}
  SaveValue(Array elements) : kind_(Kind::Array), elements_(std::move(elements)) {}

  // A generic array of a container's elements.
  template <class Range>
  static SaveValue arrayOf(const Range& range) {
    return Array(range.begin(), range.end());
  }
  // A typed vector and a vector of typed vectors. Their cells are converted to the element type.
  static SaveValue vector(Element element, Array cells = {});
  static SaveValue vectorOfVectors(Element element, Array rows = {});

  Kind kind() const { return kind_; }
  // True for an absent value too.
  bool isNull() const { return kind_ == Kind::Unset || kind_ == Kind::Null; }
  // True for typed vectors too.
  bool isArray() const { return kind_ == Kind::Array; }
  Element element() const { return element_; }
  bool isVectorOfVectors() const { return nested_; }

  // Absent, null, "" and unreadable text are 0, and true is 1. The integers drop a fraction; a time
  // in milliseconds needs toInt64.
  double toNumber() const;
  std::int64_t toInt64() const;
  int toInt() const { return static_cast<int>(toInt64()); }
  // Absent, null, "", 0 and false are false. The text "0" is true: read a 0/1 flag with toInt.
  bool toBool() const;
  // Absent and null are "". A number has no exponent and no ".0". An array is joined by commas.
  std::string toString() const;

  // Anything but an array has no elements, and an index outside the array reads as unset.
  const Array& elements() const { return elements_; }
  int size() const { return static_cast<int>(elements_.size()); }
  const SaveValue& operator[](int index) const;

  // These two first turn anything but an array into an empty one. Setting an element beyond the end
  // leaves gaps; a negative index throws std::out_of_range.
  void set(int index, SaveValue value);
  void push(SaveValue value) { set(size(), std::move(value)); }
  // Moves the later elements down. Does nothing for an index outside the array.
  void removeAt(int index);

  // The same kind and the same value: the text "1" is not the number 1.
  friend bool operator==(const SaveValue&, const SaveValue&);

 private:
  SaveValue asCell(SaveValue value) const;

  Kind kind_ = Kind::Unset;
  Element element_ = Element::Any;
  bool nested_ = false;
  double number_ = 0;
  std::string text_;
  Array elements_;
};
