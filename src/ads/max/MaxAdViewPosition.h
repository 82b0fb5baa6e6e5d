/*
 * Defines a closed set of nine banner positions, each wrapping the word that is sent to the native
 * library. The constructor is private, so other code can copy these values but cannot make one
 * from a text of its own.
 */
#pragma once

#include <string_view>

// Where on the screen a banner sits.
class MaxAdViewPosition {
 public:
  // Only declared here, because the class is still incomplete; the constexpr definitions follow
  // it.
  static const MaxAdViewPosition TOP_LEFT, TOP_CENTER, TOP_RIGHT;
  static const MaxAdViewPosition CENTER_LEFT, CENTERED, CENTER_RIGHT;
  static const MaxAdViewPosition BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT;

  // The native library's word for it.
  constexpr std::string_view getPosition() const { return position; }

  // Compares the words, so a copy equals its original.
  friend bool operator==(MaxAdViewPosition, MaxAdViewPosition) = default;

 private:
  constexpr explicit MaxAdViewPosition(std::string_view position) : position(position) {}

  // Refers to a string literal, which lives as long as the program.
  std::string_view position;
};

// inline lets several source files include these definitions.
inline constexpr MaxAdViewPosition MaxAdViewPosition::TOP_LEFT{"top_left"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::TOP_CENTER{"top_center"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::TOP_RIGHT{"top_right"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::CENTER_LEFT{"center_left"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::CENTERED{"centered"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::CENTER_RIGHT{"center_right"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::BOTTOM_LEFT{"bottom_left"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::BOTTOM_CENTER{"bottom_center"};
inline constexpr MaxAdViewPosition MaxAdViewPosition::BOTTOM_RIGHT{"bottom_right"};
