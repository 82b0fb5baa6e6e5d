/*
 * Turns a SaveValue into the text and type code of a save row and back. encode picks the code
 * together with the matching writer, and decode chooses the reader from the code alone, so the two
 * must change together. A line break ends each cell or row of the outer level and a tab each cell
 * of an inner array. Nothing is kept between calls.
 */
#include "save/SaveCodec.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace SaveCodec {
namespace {

using Element = SaveValue::Element;
using Kind = SaveValue::Kind;

// A vector of vectors has one more "V" in front.
constexpr std::array<std::pair<Element, std::string_view>, 5> VECTOR_CODES{{
    {Element::Int, "VI"},
    {Element::UInt, "VUI"},
    {Element::Number, "VN"},
    {Element::Text, "VS"},
    {Element::Boolean, "VB"},
}};

bool isGap(const SaveValue& cell) {
  return cell.kind() == Kind::Unset || std::isnan(cell.toNumber()) || cell == "undefined";
}

void fillOwnGaps(SaveValue& array) {
  for (int i = 0; i < array.size(); ++i) {
    if (isGap(array[i])) array.set(i, "");
  }
}

// A null cell is written as the word null. csvToVector turns that word back into a null, while
// csvToArray keeps it as text.
std::string cellText(const SaveValue& cell) {
  if (cell.kind() == Kind::Null) return "null";
  return cell.isArray() ? arrToStr(cell) : cell.toString();
}

// The terminator follows the last cell too, so {1, 2} with a line break gives "1\n2\n". This tells
// an empty array, which gives no text at all, from an array with one empty text, which gives "\n".
std::string joinCells(const SaveValue& array, char terminator) {
  std::string text;
  for (const SaveValue& cell : array.elements()) text += cellText(cell) + terminator;
  return text;
}

// Whatever follows the last terminator is no piece.
template <class Read>
SaveValue::Array split(std::string_view text, char terminator, Read read) {
  SaveValue::Array pieces;
  for (auto end = text.find(terminator); end != text.npos; end = text.find(terminator)) {
    pieces.push_back(read(text.substr(0, end)));
    text.remove_prefix(end + 1);
  }
  return pieces;
}

template <class Read>
SaveValue::Array splitRows(std::string_view text, Read read) {
  return split(text, '\n', [&](std::string_view line) { return split(line, '\t', read); });
}

// Only these two words get a type of their own. A number comes back as text, so "12" stays "12".
SaveValue plainValue(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return text;
}

}  // namespace

void fillGaps(SaveValue& value) {
  fillOwnGaps(value);
  for (int i = 0; i < value.size(); ++i) {
    // An inner array is copied, filled and set back only when it has a gap. Arrays nested deeper
    // than this are left as they are.
    if (std::ranges::none_of(value[i].elements(), isGap)) continue;
    SaveValue inner = value[i];
    fillOwnGaps(inner);
    value.set(i, std::move(inner));
  }
}

Encoded encode(const SaveValue& value) {
  if (!value.isArray()) return {value.toString(), "P"};
  if (value.element() != Element::Any) {
    return {value.isVectorOfVectors() ? arrayTOcsv2(value) : arrayTOcsv(value),
            getVectorPrefix(value)};
  }
  // An untyped array is judged by its content: {1, {2}} is "AA", while {1, 2} and an empty array
  // are "A".
  if (std::ranges::any_of(value.elements(), &SaveValue::isArray)) return {arrayTOcsv2(value), "AA"};
  return {arrayTOcsv(value), "A"};
}

std::optional<SaveValue> decode(std::string_view text, std::string_view type) {
  if (type == "P") return plainValue(text);
  if (type == "A" || type == "AA") return csvToArray(text, type);
  if (getVectorClass(type)) return csvToVector(text, type);
  return std::nullopt;
}

std::string arrayTOcsv(const SaveValue& array) { return joinCells(array, '\n'); }

std::string arrayTOcsv2(const SaveValue& array) {
  std::string text;
  for (const SaveValue& row : array.elements()) {
    text += (row.isArray() ? joinCells(row, '\t') : cellText(row)) + '\n';
  }
  return text;
}

SaveValue csvToArray(std::string_view text, std::string_view type) {
  return type == "AA" ? splitRows(text, plainValue) : split(text, '\n', plainValue);
}

SaveValue csvToVector(std::string_view text, std::string_view type) {
  // value() throws for a code that getVectorClass does not know, so callers have to check the code
  // first, as decode does.
  const Element element = getVectorClass(type).value();
  const auto cell = [element](std::string_view piece) -> SaveValue {
    // Both words become null whatever the element type, even in a vector of texts.
    if (piece == "null" || piece == "undefined") return nullptr;
    return element == Element::Boolean ? plainValue(piece) : piece;
  };
  return type.starts_with("VV") ? SaveValue::vectorOfVectors(element, splitRows(text, cell))
                                : SaveValue::vector(element, split(text, '\n', cell));
}

std::string getVectorPrefix(const SaveValue& vector) {
  for (const auto& [element, code] : VECTOR_CODES) {
    if (element == vector.element())
      return (vector.isVectorOfVectors() ? "V" : "") + std::string(code);
  }
  return "";
}

std::optional<Element> getVectorClass(std::string_view type) {
  // No code in the table starts with "VV", so cutting one "V" is unambiguous: "VVUI" becomes "VUI"
  // and gives UInt.
  if (type.starts_with("VV")) type.remove_prefix(1);
  for (const auto& [element, code] : VECTOR_CODES) {
    if (code == type) return element;
  }
  return std::nullopt;
}

std::string arrToStr(const SaveValue& array) { return array.toString(); }

}  // namespace SaveCodec
