#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/SaveValue.h"

// How a value becomes the text and the type code of its row, and back. Saves travel between devices
// in this form, so it stays as it is even where it loses something (see docs/save.md).
namespace SaveCodec {

struct Encoded {
  std::string text;
  std::string type;

  friend bool operator==(const Encoded&, const Encoded&) = default;
};

// Replaces an array's gaps, not-a-numbers and "undefined" texts by the empty text, which is how
// they are stored.
void fillGaps(SaveValue& value);
Encoded encode(const SaveValue& value);
// Nothing for an unknown type code.
std::optional<SaveValue> decode(std::string_view text, std::string_view type);

// An array's text with one level, and with two.
std::string arrayTOcsv(const SaveValue& array);
std::string arrayTOcsv2(const SaveValue& array);
// The value of an "A" or "AA" row, and of a vector's row.
SaveValue csvToArray(std::string_view text, std::string_view type);
SaveValue csvToVector(std::string_view text, std::string_view type);
// A typed vector's code, and the element type of such a code (nothing for any other code).
std::string getVectorPrefix(const SaveValue& vector);
std::optional<SaveValue::Element> getVectorClass(std::string_view type);
// An array inside an inner array is stored as this: its elements joined by commas.
std::string arrToStr(const SaveValue& array);

// A value holds its elements itself, so every copy is a deep one.
inline SaveValue clone(const SaveValue& array) { return array; }
inline SaveValue cloneVector(const SaveValue& vector) { return vector; }

}  // namespace SaveCodec
