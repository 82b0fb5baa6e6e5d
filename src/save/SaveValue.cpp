/*
 * Converts, compares and edits saved values of differing kinds. Scalars live in number_ or text_,
 * and the conversions read whichever one the kind uses, falling back to zero or empty. Arrays keep
 * their cells in elements_, and every cell written by set() or push() first passes through
 * asCell(), which is what keeps a typed vector to its element type.
 */
#include "save/SaveValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// The whole trimmed text must be a number: " +1.5 " gives 1.5, while "12px" and the overflowing
// "1e400" give 0.
double parseNumber(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\r\n";
  // For blank text the search finds nothing; min() then removes everything, and the npos + 1 of
  // the next line wraps to 0.
  text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
  text = text.substr(0, text.find_last_not_of(BLANKS) + 1);
  // from_chars does not accept a leading plus sign.
  if (text.starts_with('+')) text.remove_prefix(1);

  double number = 0;
  const char* const end = text.data() + text.size();
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): `end` bounds it.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc{} && stop == end && !std::isnan(number) ? number : 0;
}

std::string numberText(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  if (number == 0) return "0";  // Never "-0".

  std::array<char, 400> digits;  // Room for the smallest double written out in full.
  const auto end = std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed);
  return {digits.data(), end.ptr};
}

}  // namespace

SaveValue SaveValue::vector(Element element, Array cells) {
  SaveValue result = Array{};
  // Must be set before the cells are pushed, since push() converts by it: an Int vector given
  // "7.9" stores 7.
  result.element_ = element;
  for (SaveValue& cell : cells) result.push(std::move(cell));
  return result;
}

SaveValue SaveValue::vectorOfVectors(Element element, Array rows) {
  SaveValue result = vector(element);
  // From here on asCell() rebuilds each pushed row as a vector of the element type. A row that is
  // not an array becomes an empty vector.
  result.nested_ = true;
  for (SaveValue& row : rows) result.push(std::move(row));
  return result;
}

double SaveValue::toNumber() const { return kind_ == Kind::Text ? parseNumber(text_) : number_; }

std::int64_t SaveValue::toInt64() const {
  const double number = toNumber();
  // Casting a double that does not fit is undefined, so larger values give 0. NaN fails the
  // comparison and gives 0 too.
  return std::abs(number) < 0x1p63 ? static_cast<std::int64_t>(number) : 0;
}

bool SaveValue::toBool() const {
  return isArray() || !text_.empty() || (number_ != 0 && !std::isnan(number_));
}

std::string SaveValue::toString() const {
  switch (kind_) {
    case Kind::Unset:
    case Kind::Null: return "";
    case Kind::Boolean: return toBool() ? "true" : "false";
    case Kind::Number: return numberText(number_);
    case Kind::Text: return text_;
    case Kind::Array: break;
  }
  std::string joined;
  // Empty cells keep their place: 1, null, 2 becomes "1,,2". Nested arrays are joined the same
  // way, so their bounds are lost.
  for (const SaveValue& element : elements_) joined += element.toString() + ',';
  if (!joined.empty()) joined.pop_back();
  return joined;
}

const SaveValue& SaveValue::operator[](int index) const {
  static const SaveValue UNSET;
  return index >= 0 && index < size() ? elements_[index] : UNSET;
}

void SaveValue::set(int index, SaveValue value) {
  if (index < 0) throw std::out_of_range("a saved array has no element " + std::to_string(index));
  if (!isArray()) *this = Array{};
  // Gaps get the cell type's own blank: 0 in an Int vector, unset in a generic array, an empty
  // vector in a vector of vectors.
  if (index >= size()) elements_.resize(index + 1, asCell({}));
  elements_[index] = asCell(std::move(value));
}

void SaveValue::removeAt(int index) {
  if (index >= 0 && index < size()) elements_.erase(elements_.begin() + index);
}

SaveValue SaveValue::asCell(SaveValue value) const {
  if (nested_) return vector(element_, std::move(value.elements_));
  switch (element_) {
    case Element::Any: break;
    case Element::Int: return value.toInt();
    // A negative number wraps around: -1 becomes 4294967295.
    case Element::UInt: return static_cast<std::uint32_t>(value.toInt64());
    case Element::Number: return value.toNumber();
    case Element::Text: return value.isNull() ? SaveValue(nullptr) : value.toString();
    case Element::Boolean: return value.toBool();
  }
  return value;
}

// The element type counts as well, so an Int vector differs from a generic array of the same
// numbers. Unset and null differ too.
bool operator==(const SaveValue& a, const SaveValue& b) {
  return a.kind_ == b.kind_ && a.element_ == b.element_ && a.nested_ == b.nested_ &&
         a.number_ == b.number_ && a.text_ == b.text_ && a.elements_ == b.elements_;
}
