#pragma once

#include <iterator>
#include <string_view>
#include <utility>

#include "util/Random.h"

// Copying and shuffling of arrays and vectors.
class ArrayUtil {
 public:
  static constexpr std::string_view VERSION = "1.0.0";

  ArrayUtil() = delete;

  // Containers of values copy deeply by themselves.
  template <class T>
  static T clone(const T& value) {
    return value;
  }

  // Returns the shuffled array. With `clone` the given one is left as it was.
  template <class Array>
  static Array shuffle(Array& array, bool clone = false) {
    Array shuffled = array;
    for (int i = static_cast<int>(std::size(shuffled)) - 1; i >= 1; --i) {
      using std::swap;
      swap(shuffled[i], shuffled[Random::range(0, i)]);
    }
    if (!clone) array = shuffled;
    return shuffled;
  }
};
