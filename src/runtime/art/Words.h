#pragma once

#include <string_view>
#include <vector>

#include "runtime/core/Geometry.h"

namespace rt {

// Readers of attribute values. They throw rt::Error for text that they cannot read.

// The non-empty pieces between any of the separators.
std::vector<std::string_view> splitWords(std::string_view text,
                                         std::string_view separators = " ,\t\r\n");
double parseNumber(std::string_view text);
// A whole number from 1 to `most`.
int parseFrame(std::string_view text, int most);
// A list in SVG's manner, where "1-2.5.5" is three numbers.
std::vector<double> parseNumbers(std::string_view text);
// "x y width height"
Rect parseRect(std::string_view text);
Matrix parseTransform(std::string_view text);

}  // namespace rt
